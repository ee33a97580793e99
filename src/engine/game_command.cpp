#include "engine/game_command.h"

#include <cstdio>

#include "engine/commands.h"
#include "games/game_files.h"
#include "games/pgn_writer.h"
#include "record/game_file.h"
#include "record/notation.h"
#include "rules/fen.h"
#include "rules/makemove.h"
#include "rules/position.h"

namespace {

// Every move of the game from its first position, in Chinese and coordinates, then the FEN of
// the position after its last move.
void PrintGameText(const std::string& path, const GameText& game, size_t index, size_t count) {
  std::string why;
  SetUpFirstPosition(game, why);  // the reader has set it up once already
  std::printf("%s: game %zu of %zu, %zu plies, %s to move first\n", path.c_str(), index + 1, count,
              game.moves.size(), Position.SideToMove == Red ? "Red" : "Black");
  for (const auto& [name, value] : game.tags)
    if (!value.empty()) std::printf("  [%s \"%s\"]\n", name.c_str(), value.c_str());
  for (size_t n = 0; n < game.moves.size(); ++n) {
    uint32_t slot = game.moves[n];
    std::printf("%4zu. %s  %s\n", n + 1, MoveToChinese(Position, slot).c_str(), MoveToCoordinates(slot).c_str());
    MakeMove(&slot);  // the reader has checked every move
  }
  std::printf("FEN: %s\n", WritePositionFen());
}

// The games of any game file, or an error printed.
bool ReadGames(const std::string& path, std::vector<GameText>& games) {
  std::string why;
  if (ReadGameFile(path, games, why)) return true;
  std::fprintf(stderr, "error: \"%s\" cannot be read: %s\n", path.c_str(), why.c_str());
  return false;
}

bool ParseGameNumber(const std::string& text, size_t& number) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  number = std::stoul(text);
  return number >= 1;
}

// "--game N" taken out of the arguments; false when N is not a game number.
bool TakeGameNumber(std::vector<std::string>& args, size_t& number) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--game") continue;
    if (i + 1 >= args.size() || !ParseGameNumber(args[i + 1], number)) return false;
    args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
    return true;
  }
  return true;
}

// The games of the file, and game `number` among them (0: any number of games will do).
bool ReadGamesHolding(const std::string& path, size_t number, std::vector<GameText>& games) {
  if (!ReadGames(path, games)) return false;
  if (number <= games.size()) return true;
  std::fprintf(stderr, "error: \"%s\" holds %zu game%s, not %zu\n", path.c_str(), games.size(),
               games.size() == 1 ? "" : "s", number);
  return false;
}

int RunTextGame(const std::string& path, size_t number) {
  std::vector<GameText> games;
  if (!ReadGamesHolding(path, number, games)) return 2;
  PrintGameText(path, games[number - 1], number - 1, games.size());
  return 0;
}

}  // namespace

int RunConvert(const std::vector<std::string>& args) {
  size_t number = 0;  // 0: every game
  std::vector<std::string> files = args;
  if (!TakeGameNumber(files, number) || files.size() != 2) {
    std::fprintf(stderr, "usage: jadeboard-engine convert IN OUT.pgn [--game N]\n");
    return 2;
  }
  if (!EnsureCoreReady()) return 2;
  std::vector<GameText> games;
  if (!ReadGamesHolding(files[0], number, games)) return 2;
  std::string text;
  for (size_t k = 0; k < games.size(); ++k)
    if (number == 0 || k + 1 == number) text += (text.empty() ? "" : "\n") + WritePgn(games[k]);
  if (!WriteTextFile(files[1], text)) {
    std::fprintf(stderr, "error: \"%s\" cannot be written\n", files[1].c_str());
    return 2;
  }
  std::printf("%s: %zu game%s written\n", files[1].c_str(), number ? size_t(1) : games.size(),
              (number || games.size() == 1) ? "" : "s");
  return 0;
}

int RunGame(const std::vector<std::string>& allArgs) {
  size_t number = 1;
  std::vector<std::string> args = allArgs;
  if (!TakeGameNumber(args, number) || args.size() != 1) {
    std::fprintf(stderr, "usage: jadeboard-engine game FILE.cnd|FILE.pgn|FILE.xqf [--game N]\n");
    return 2;
  }
  if (!EnsureCoreReady()) return 2;
  if (GameFileKindOf(args[0]) == GameFileKind::Pgn || GameFileKindOf(args[0]) == GameFileKind::Xqf)
    return RunTextGame(args[0], number);
  uint8_t computerPlays[2] = {0, 0};
  std::string reason;
  if (!LoadGame(args[0], computerPlays, &reason)) {
    std::fprintf(stderr, "error: \"%s\" is not a saved game that can be loaded: %s\n", args[0].c_str(),
                 reason.c_str());
    return 2;
  }
  const int ply = Position.GamePly, length = Position.GameLength;
  const std::string fen = WritePositionFen();
  const char* const computerSides[2][2] = {{"neither side", "Red"}, {"Black", "both sides"}};
  std::printf("%s: %d plies, current position after ply %d, %s to move; the computer plays %s\n",
              args[0].c_str(), length, ply, Position.SideToMove == Red ? "Red" : "Black",
              computerSides[computerPlays[Black]][computerPlays[Red]]);

  // Walk from the first position so every move is read on the board it was played on.
  for (int n = ply; n > 0; --n) UnmakeMove();
  for (int n = 0; n < length; ++n) {
    if (n == ply) std::printf("     -- current position --\n");
    const MoveRecord& r = Position.MoveStack()[n];
    std::printf("%4d. %s  %s  score %d\n", n + 1, MoveToChinese(Position, r.move).c_str(),
                MoveToCoordinates(r.move).c_str(), r.score);
    uint32_t slot = r.move;
    MakeMove(&slot);  // loading has checked every recorded move
  }
  for (int n = length; n > ply; --n) UnmakeMove();
  std::printf("FEN: %s\n", fen.c_str());
  return 0;
}
