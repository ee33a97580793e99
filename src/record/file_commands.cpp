/*
 * Opens or saves a chosen file as either a saved game or a FEN position, and reports failures
 * through the message seam. The name is matched by substring and the game-file test is made first,
 * so it decides which path runs. A successful open or game save clears UnsavedMoves, and an open
 * also refreshes the display position.
 */
#include "record/file_commands.h"

#include <filesystem>
#include <system_error>

#include "common/messages.h"
#include "common/shown_text.h"
#include "record/game_file.h"
#include "record/game_record.h"
#include "rules/fen.h"
#include "rules/position.h"

const char* const FileErrorText = MarkText("Messages", "文件无法正常打开,请检查路径是否正确!");
const char* const FileErrorTitle = MarkText("Messages", "文件错误");

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// A name matches when the extension appears anywhere in it, so "a.cnd.fen" counts as a game file;
// only the two casings shown are recognised.
bool IsGameFileName(const std::string& path) { return Contains(path, ".cnd") || Contains(path, ".CND"); }

bool IsFenFileName(const std::string& path) {
  for (const char* ext : {".fen", ".FEN", ".Fen", ".FEn"})
    if (Contains(path, ext)) return true;
  return false;
}

bool OpenGameFile(const std::string& path, bool upsideDown, uint8_t (&computerPlays)[2]) {
  // Any name that is not a game file is read as FEN, whether or not it carries a FEN extension.
  bool loaded = IsGameFileName(path) ? LoadGame(path, computerPlays) : LoadFenFile(path, upsideDown);
  if (!loaded) {
    ShowStatement(ShownText("Messages", FileErrorText), ShownText("Messages", FileErrorTitle));
    return false;
  }
  UnsavedMoves = false;
  RefreshDisplayPosition();
  return true;
}

SaveResult SaveGameFile(const std::string& path, const uint8_t (&computerPlays)[2], bool askToReplace) {
  bool saved;
  if (IsGameFileName(path)) {
    // The error-code form of exists does not throw; on an error it yields false, so the save goes
    // ahead without asking.
    std::error_code error;
    if (askToReplace && std::filesystem::exists(path, error) &&
        !AskYesNo(ShownText("Messages", "文件已经存在是否覆盖?"), ShownText("Messages", "警告!")))
      return SaveResult::Declined;
    saved = SaveGame(path, computerPlays);
    // A position file keeps no moves: only a game file makes them safe.
    if (saved) UnsavedMoves = false;
  } else if (IsFenFileName(path)) {
    saved = SaveFenFile(path);
  } else {
    return SaveResult::NotAFileType;
  }
  if (saved) return SaveResult::Saved;
  // Saying nothing here would let the player believe the game is safe.
  ShowStatement(ShownText("Messages", FileErrorText), ShownText("Messages", FileErrorTitle));
  return SaveResult::Failed;
}
