/*
 * Reads game files by extension. The whole file is loaded into memory under a size cap and then
 * handed to the PGN or XQF reader. A .cnd file is instead loaded as the live game and read back as
 * text, with the live position put back afterward. Each failure sets why to a shown message.
 */
#include "games/game_files.h"

#include <cctype>
#include <cstdio>

#include "common/file_write.h"
#include "common/shown_text.h"
#include "games/pgn_reader.h"
#include "games/xqf_reader.h"
#include "record/game_file.h"

namespace {

// Reading stops as soon as the buffer passes 16 MiB, so a huge file is refused without being read
// whole.
constexpr size_t MaxGameFileBytes = 16 << 20;  // far past any real collection

bool ReadBytes(const std::string& path, std::string& bytes, std::string& why) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    why = ShownText("GameFiles", "the file cannot be opened");
    return false;
  }
  bytes.clear();
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    bytes.append(buffer, got);
    if (bytes.size() > MaxGameFileBytes) break;
  }
  // A read error takes precedence over the size when choosing the message.
  const bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) why = ShownText("GameFiles", "the file cannot be read");
  else if (bytes.size() > MaxGameFileBytes) why = ShownText("GameFiles", "the file is too large to be a game file");
  else return true;
  return false;
}

}  // namespace

GameFileKind GameFileKindOf(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  // A dot inside a directory name, with a slash after it, is no extension; e.g. "dir.pgn/game" is
  // Unknown.
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return GameFileKind::Unknown;
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "pgn") return GameFileKind::Pgn;
  if (ext == "xqf") return GameFileKind::Xqf;
  if (ext == "cnd") return GameFileKind::Cnd;
  return GameFileKind::Unknown;
}

bool ReadGameFile(const std::string& path, std::vector<GameText>& games, std::string& why) {
  games.clear();
  const GameFileKind kind = GameFileKindOf(path);
  if (kind == GameFileKind::Unknown) {
    why = ShownText("GameFiles", "the name does not end in .pgn, .xqf or .cnd");
    return false;
  }
  std::string bytes;
  if (!ReadBytes(path, bytes, why)) return false;
  if (kind == GameFileKind::Pgn) return ReadPgn(bytes, games, why);
  if (kind == GameFileKind::Xqf) {
    GameText game;
    if (!ReadXqf(bytes, game, why)) return false;
    games.push_back(std::move(game));
    return true;
  }
  // LoadGameBytes loads into the live game, which CurrentGameText then reads; keeper puts the live
  // position back when this returns, on success or failure.
  PositionKeeper keeper;
  uint8_t computerPlays[2] = {0, 0};
  const std::span<const uint8_t> image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (!LoadGameBytes(image, computerPlays, &why)) return false;
  games.push_back(CurrentGameText());
  return true;
}

bool WriteTextFile(const std::string& path, const std::string& text) {
  return ReplaceFile(path, text.data(), text.size());
}
