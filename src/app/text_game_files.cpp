#include "app/text_game_files.h"

#include <QDate>

#include "common/messages.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "games/game_files.h"
#include "games/pgn_writer.h"
#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/list_chooser.h"
#include "record/file_commands.h"
#include "record/game_record.h"
#include "rules/fen.h"
#include "rules/movegen.h"
#include "rules/position.h"

namespace {

bool EndsWith(const std::string& path, const char* ext) {
  const std::string e = ext;
  if (path.size() < e.size()) return false;
  for (size_t i = 0; i < e.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(path[path.size() - e.size() + i])) != e[i]) return false;
  return true;
}

std::string GameLabel(const GameText& game, size_t index) {
  std::string label = std::to_string(index + 1) + ". ";
  const std::string red = game.Tag("Red"), black = game.Tag("Black"), event = game.Tag("Event");
  if (!red.empty() || !black.empty()) label += (red.empty() ? "?" : red) + " - " + (black.empty() ? "?" : black);
  if (!event.empty()) label += (label.size() > 4 ? "  " : "") + event;
  label += Format(ShownText("Messages", "  (%d 步, %s)").c_str(), int(game.moves.size()), game.result.c_str());
  return label;
}

void ShowFileError(const std::string& why) {
  ShowStatement(std::string(ShownText("Messages", FileErrorText)) + "\n" + why, ShownText("Messages", FileErrorTitle));
}

}  // namespace

bool IsPgnFileName(const std::string& path) { return !IsGameFileName(path) && EndsWith(path, ".pgn"); }

bool IsTextGameFileName(const std::string& path) { return IsPgnFileName(path) || (!IsGameFileName(path) && EndsWith(path, ".xqf")); }

bool OpenTextGameFile(const std::string& path, size_t* gamesInFile) {
  std::vector<GameText> games;
  std::string why;
  if (!ReadGameFile(path, games, why)) {
    ShowFileError(why);
    return false;
  }
  if (gamesInFile) *gamesInFile = games.size();
  int chosen = 0;
  if (games.size() > 1) {
    std::vector<std::string> labels;
    for (size_t k = 0; k < games.size(); ++k) labels.push_back(GameLabel(games[k], k));
    if (!ChooseFromList(ShownText("Messages", "选择棋局"),
                        Format(ShownText("Messages", "文件中有 %d 局棋:").c_str(), int(games.size())), labels, chosen))
      return false;
  }
  if (!TakeOverGameText(games[size_t(chosen)], why)) {
    ShowFileError(why);
    return false;
  }
  UnsavedMoves = false;
  return true;
}

bool SavePgnFile(const std::string& path, const uint8_t (&computerPlays)[2], bool askToReplace) {
  if (askToReplace && FileExists(path) &&
      !AskYesNo(ShownText("Messages", "文件已经存在是否覆盖?"), ShownText("Messages", "警告!")))
    return false;
  GameText game = CurrentGameText();
  game.SetTag("Event", "");
  game.SetTag("Site", "");
  game.SetTag("Date", QDate::currentDate().toString("yyyy.MM.dd").toStdString());
  game.SetTag("Red", computerPlays[Red] ? "计算机" : "棋手");
  game.SetTag("Black", computerPlays[Black] ? "计算机" : "棋手");
  // A game that ended in mate (or a side left without a move) says who won.
  if (Position.GamePly == Position.GameLength && Position.GameLength > 0 && HasNoLegalMove(Position.SideToMove))
    game.result = Position.SideToMove == Red ? "0-1" : "1-0";
  if (WriteTextFile(path, WritePgn(game))) {
    UnsavedMoves = false;
    return true;
  }
  // Saying nothing here would let the player believe the game is safe.
  ShowStatement(ShownText("Messages", FileErrorText), ShownText("Messages", FileErrorTitle));
  return false;
}

void CopyPositionToClipboard() {
  // The display position: the live one may be a think's.
  SetClipboardText(BoardFen(DisplayPosition));
}

bool PastePositionFromClipboard() {
  std::string text = ClipboardText();
  // Blanks around it, and the "fen " a protocol line starts with, are no part of the position.
  const size_t first = text.find_first_not_of(" \t\r\n");
  text = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  if (text.rfind("fen ", 0) == 0) text = text.substr(4);
  std::string reason;
  if (text.empty() || text.find('\n') != std::string::npos || !CheckFenText(text, reason)) {
    ShowStatement(ShownText("Messages", "剪贴板中没有可用的局面(FEN)") + (reason.empty() ? std::string() : ": " + reason),
                  ShownText("Messages", "粘贴局面"));
    return false;
  }
  SetPositionFromFen(text.c_str(), false);
  RefreshDisplayPosition();
  UnsavedMoves = false;  // a position without moves
  return true;
}
