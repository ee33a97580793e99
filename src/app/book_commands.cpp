#include "app/book_commands.h"

#include "app/game_flow.h"
#include "app/input_state.h"
#include "app/main_window.h"
#include "app/shell_state.h"
#include "book/book.h"
#include "common/messages.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "platform/virtual_keys.h"
#include "record/game_record.h"
#include "render/overlays.h"
#include "rules/position.h"
#include "search/think_options.h"

namespace {

constexpr const char* InfoTitle = MarkText("Messages", "开局库信息");

// The book and the live position are the think's while it runs: every command stops it
// first and lets the game go on afterwards.
template <typename Command>
void WithEngineHalted(Command command) {
  HaltTheEngine();
  command();
  ResumeGame();
  DrawFrame();
}

void ShowLearned(int additions) {
  ShowStatement(Format(ShownText("Messages", "向开局库输入%d个局面走法").c_str(), additions),
                ShownText("Messages", InfoTitle));
}

void RecordNewGame() {
  NewGamePosition();
  UnsavedMoves = false;
  ThinkOpt.UsePondering = 0;
  ThinkOpt.ComputerPlays[0] = ThinkOpt.ComputerPlays[1] = 0;
  RefreshDisplayPosition();
  DropSelection();
}

void DeleteMoveUnderMouse() {
  const int index = BookMoveUnderMouse;
  const ZobristKey key = ComputeKey(DisplayPosition);
  const BookEntry* entry = BookArray.Find(key);
  if (index < 0 || !entry || index >= entry->count) return;
  char text[8];
  MoveToText(entry->moves[index].move, text);
  if (AskYesNo(Format(ShownText("Messages", "确认删除鼠标所选开局库中的走法: %s?").c_str(), text),
               ShownText("Messages", "删除鼠标所选开局库中的走法")))
    BookArray.DeleteMove(key, index);
}

void ClearBook() {
  const BookHeader& header = BookArray.Header();
  if (!AskYesNo(Format(ShownText("Messages", "是否确认删除开局中%d个局面及%d个走法?").c_str(), int(header.entries),
                       int(header.totalMoves)),
                ShownText("Messages", "删除开局中所有局面及走法")))
    return;
  BookArray.Clear();
  ShowStatement(Format(ShownText("Messages", "开局库中总共%d个局面,%d个走法").c_str(), int(header.entries),
                       int(header.totalMoves)),
                ShownText("Messages", InfoTitle));
}

void DeleteSubtree() {
  const int moves = BookArray.DeleteSubtree();
  ShowStatement(Format(ShownText("Messages", "共删除%d个走法,%d个局面").c_str(), moves,
                       int(BookArray.Header().walkPositions)),
                ShownText("Messages", "删除开局库信息"));
}

void SaveBook() {
  if (!AskYesNo(ShownText("Messages", "是否保存开局库?"), ShownText("Messages", "保存开局库中所有局面及走法"))) return;
  if (!BookArray.Save(BookFileName))
    ShowMessage(Format(ShownText("Messages", "无法写入开局库文件%s, 原文件保持不变").c_str(), BookFileName),
                ShownText("Messages", BookErrorTitle), MessageIcon::Warning);
}

}  // namespace

void BookKey0() {
  if (ComputerToMove()) return;
  WithEngineHalted([] {
    if (Held(KeyShift)) {
      ShowLearned(BookArray.LearnCurrentPosition());
      KeyDown[KeyShift] = 0;
    } else if (Held(KeyControl)) {
      ShowLearned(BookArray.LearnGame(2));
      KeyDown[KeyControl] = 0;
    } else if (Held('B')) {
      ShowLearned(BookArray.LearnGame(Black));
      // The box swallowed the letter's release too; a stuck B would turn every later 0 into B+0.
      KeyDown[KeyControl] = KeyDown['B'] = 0;
    } else if (Held('R')) {
      ShowLearned(BookArray.LearnGame(Red));
      KeyDown[KeyControl] = KeyDown['R'] = 0;
    } else {
      RecordNewGame();
    }
  });
  BackToBoard();
}

void BookKey1() {
  if (ComputerToMove()) return;
  WithEngineHalted([] {
    if (Held(KeyShift)) {
      DeleteMoveUnderMouse();
      KeyDown[KeyShift] = 0;
    } else if (Held(KeyControl)) {
      ClearBook();
      KeyDown[KeyControl] = 0;
    } else if (Held('Z')) {
      DeleteSubtree();
      KeyDown['Z'] = 0;
    } else {
      SaveBook();
    }
  });
  BackToBoard();
}

void BookKey2() {
  // Also while the computer is to move: its think is stopped for the walk and started again.
  WithEngineHalted([] {
    const int moves = BookArray.Statistics();
    const BookHeader& header = BookArray.Header();
    ShowStatement(Format(ShownText("Messages", "开局库中本局面之后共%d个局面和%d个走法\n  共有%d个局面和%d个走法").c_str(),
                         int(header.walkPositions), moves, int(header.entries), int(header.totalMoves)),
                  ShownText("Messages", "统计开局库局面和走法总数"));
  });
  BackToBoard();
}
