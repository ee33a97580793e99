#include "app/game_menu.h"

#include <cstring>
#include <string>

#include "app/commands.h"
#include "app/game_clock.h"
#include "app/shell_state.h"
#include "app/game_flow.h"
#include "app/input_state.h"
#include "app/main_window.h"
#include "common/messages.h"
#include "common/shown_text.h"
#include "record/end_rules.h"
#include "search/search.h"
#include "search/think_options.h"
#include "search/think_report.h"

const char* const ResignQuestion = MarkText("Messages", "是否真的要认输?");
const char* const ResignTitle = MarkText("Messages", "认输");

namespace {

// Deep enough to avoid a blunder, shallow enough to answer at once.
constexpr uint8_t HintDepth = 4;

uint32_t HintMove = 0;
BoardArrays HintBoard{};

bool SameBoard(const BoardArrays& a, const BoardArrays& b) {
  return a.SideToMove == b.SideToMove && std::memcmp(a.Board, b.Board, sizeof a.Board) == 0;
}

}  // namespace

void ResignCommand() {
  auto& plays = ThinkOpt.ComputerPlays;
  if (plays[0] && plays[1]) return;
  const int mover = DisplayPosition.SideToMove & 1;
  // Against the computer the player's side resigns, whoever is to move; between two players,
  // the side to move does.
  const int player = plays[mover] ? mover ^ 1 : mover;
  HaltTheEngine();
  PonderMovePlayed = 0;
  const bool resign = AskYesNo(ShownText("Messages", ResignQuestion), ShownText("Messages", ResignTitle));
  BackToBoard();
  if (!resign) {
    DrawFrame();
    return;  // the game goes on (KeepGameGoing restarts the computer's think)
  }
  DropSelection();
  EndGameClock();
  ShowStatement(player == Red ? ShownText("Messages", "红方认输") : ShownText("Messages", "黑方认输"),
                ShownText("Messages", GameOverTitle));
  plays[0] = plays[1] = 0;  // the game is over: the computer plays neither side
  HintMove = 0;
  DrawFrame();
}

void HintCommand() {
  if (ComputerToMove()) return;
  // The search runs on this thread over the live position, which the halt gives back.
  AdoptWindowThreadThink();
  const uint8_t console = ThinkOpt.ConsoleOutput;
  ThinkOpt.ConsoleOutput = 0;
  Think(HintDepth);
  ThinkOpt.ConsoleOutput = console;
  HintMove = ThinkPublished.bestMove & 0xFFFF;
  HintBoard = DisplayPosition;
  DrawFrame();
  ResumeGame();
}

uint32_t HintMoveFor(const BoardArrays& board) { return HintMove && SameBoard(board, HintBoard) ? HintMove : 0; }
