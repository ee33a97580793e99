// The game never stalls and what the player sees is true: after every command that halts the
// engine the computer's turn still ends in a move, DELETE removes the piece under the cursor,
// the end of a game is announced in an OK box over the final move, and quitting asks first
// while the game has moves that no file holds.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <tuple>

#include "app/game_clock.h"
#include "app/game_commands.h"
#include "app/game_flow.h"
#include "app/main_window.h"
#include "app/shell_state.h"
#include "common/messages.h"
#include "platform/main_frame.h"
#include "record/end_rules.h"
#include "record/game_record.h"
#include "record/score_scale.h"
#include "render/board_geometry.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "search/search.h"
#include "search/think_options.h"
#include "search/think_report.h"
#include "scene_checks.h"
#include "window_fixture.h"

namespace {

QPoint PointOf(int square) { return ProjectPoint(SquareToBoardPoint(square)); }

void PlayByClicks(MoveSlot move) {
  ClickMouse(PointOf(MoveFrom(move)));
  ClickMouse(PointOf(MoveTo(move)));
}

// A legal move of the side to move on the display.
MoveSlot LegalMove() {
  const BoardArrays board = DisplayPosition;
  for (int from = 0; from < 256; ++from) {
    if (board.Board[from] >= NoPiece || ColourOf(board.Board[from]) != board.SideToMove) continue;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 9; ++x) {
        const MoveSlot move = ComposeMove(Square(from), SquareAt(x, y));
        BoardArrays copy = board;
        if (MoveFrom(move) != MoveTo(move) && IsPlayerMoveValid(move, copy, board.SideToMove, true)) return move;
      }
  }
  return 0;
}

void TriggerMenuItem(const QString& text) {
  for (QAction* menu : MainWindow->menuBar()->actions())
    if (menu->menu())
      for (QAction* a : menu->menu()->actions())
        if (a->text().section('\t', 0, 0) == text) return a->trigger();
  ADD_FAILURE() << "no menu item " << text.toStdString();
}

// While it lives, every file dialog that opens is cancelled, as the player would.
class CancelFileDialogs {
 public:
  CancelFileDialogs() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

class FlowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    BookEnabled = 0;  // the computer searches, so a think can be caught before it has a move
    ThinkOpt.MinDepth = 1;
    ThinkOpt.MaxDepth = 40;
    ThinkOpt.UsePondering = 0;
    ThinkOpt.ShowThinking = 1;
    SetTimeControl(600000, 0);  // thinks of about twenty seconds, cut short by the test
    NewGamePosition();
  }
  void TearDown() override {
    HaltTheEngine();
    BookEnabled = 1;
    ThinkOpt.UsePondering = 0;
    ThinkOpt.ComputerPlays[Red] = 0;
    ThinkOpt.ComputerPlays[Black] = 1;
    BoxAnswer = false;
    WindowTest::TearDown();
  }

  // Waits until the computer has entered a move above `plies`. A think of the computer that
  // has found its move is told to stop, as K would, but without a key: a key would run the
  // window's own care for the game once more and could hide a stall.
  static bool ComputerMovesAbove(int plies) {
    return WaitFor([plies] {
      if (ComputerToMove() && ThinkThreadExists() && ThinkHasMove()) StopThinking = 1;
      return Position.GamePly > plies && Position.MoveStack()[plies].move != 0;
    });
  }

  // The player moves by clicks; the computer starts thinking on its own thread.
  static void StartComputersThink() {
    const int plies = Position.GamePly;
    PlayByClicks(LegalMove());
    ASSERT_EQ(Position.GamePly, plies + 1);
    ASSERT_TRUE(ComputerToMove());
  }

  // One round played; the engine ponders on the player's time.
  static void ReachPonder() {
    ThinkOpt.UsePondering = 1;
    StartComputersThink();
    ASSERT_TRUE(ComputerMovesAbove(1));
    ASSERT_TRUE(WaitFor([] { return !ComputerToMove() && Position.GamePly == 2; }));
    ASSERT_TRUE(ThinkThreadExists()) << "no ponder think";
  }
};

// ---------------------------------------------------------------------------------------
// Every command that may halt or stop a think, pressed while the computer thinks (at once,
// before the think has a move, and once it has one) and while the engine ponders.

enum class Phase { ThinkAtOnce, ThinkWithMove, Ponder };

struct HaltingCommand {
  const char* name;
  std::function<void()> press;
  // While the player is to move the command ends the computer's play (CTRL+F5 ends a
  // demonstration, 0 starts a game recorded by hand): the game is then the player's alone.
  bool endsComputersPlay = false;
};

// The game keys and the menu item.
const std::vector<HaltingCommand>& GameCommands() {
  static const std::vector<HaltingCommand> commands = {
      {"K", [] { ClickKey(Qt::Key_K); }},
      {"ShiftK_DrawAgreedAnsweredNo",
       [] {
         LastEngineScore = -100;  // the engine stands worse and agrees; the player says No
         ClickKey(Qt::Key_K, {Qt::Key_Shift});
       }},
      {"CtrlK", [] { ClickKey(Qt::Key_K, {Qt::Key_Control}); }},
      {"ExchangeMenuItem", [] { TriggerMenuItem("人机双方换边"); }},
      {"D", [] { ClickKey(Qt::Key_D); }},
      {"ShiftD", [] { ClickKey(Qt::Key_D, {Qt::Key_Shift}); }},
      {"Delete", [] { ClickKey(Qt::Key_Delete); }},
      {"F2_AnsweredNo", [] { ClickKey(Qt::Key_F2); }},
      {"F3_Cancelled", [] { ClickKey(Qt::Key_F3); }},
      {"ShiftF3_Cancelled", [] { ClickKey(Qt::Key_F3, {Qt::Key_Shift}); }},
      {"F5", [] { ClickKey(Qt::Key_F5); }},
      {"CtrlF5", [] { ClickKey(Qt::Key_F5, {Qt::Key_Control}); }, true},
      {"Escape_AnsweredNo", [] { ClickKey(Qt::Key_Escape); }},
      {"Left", [] { ClickKey(Qt::Key_Left); }},
      {"Right", [] { ClickKey(Qt::Key_Right); }},
  };
  return commands;
}

// The book, evaluation, option-file, speed-test and diagnostic keys.
const std::vector<HaltingCommand>& OtherCommands() {
  static const std::vector<HaltingCommand> commands = {
      {"0", [] { ClickKey(Qt::Key_0); }, true},
      {"Shift0", [] { ClickKey(Qt::Key_0, {Qt::Key_Shift}); }},
      {"Ctrl0", [] { ClickKey(Qt::Key_0, {Qt::Key_Control}); }},
      {"1_AnsweredNo", [] { ClickKey(Qt::Key_1); }},
      {"Shift1", [] { ClickKey(Qt::Key_1, {Qt::Key_Shift}); }},
      {"Ctrl1_AnsweredNo", [] { ClickKey(Qt::Key_1, {Qt::Key_Control}); }},
      {"Z1", [] { ClickKey(Qt::Key_1, {Qt::Key_Z}); }},
      {"2", [] { ClickKey(Qt::Key_2); }},
      {"E_Cancelled", [] { ClickKey(Qt::Key_E); }},
      {"F6_Cancelled", [] { ClickKey(Qt::Key_F6); }},
      {"T_Cancelled", [] { ClickKey(Qt::Key_T); }},
      {"G", [] { ClickKey(Qt::Key_G); }},
      {"C", [] { ClickKey(Qt::Key_C); }},
      {"F", [] { ClickKey(Qt::Key_F); }},
      {"ShiftF", [] { ClickKey(Qt::Key_F, {Qt::Key_Shift}); }},
      {"CtrlF", [] { ClickKey(Qt::Key_F, {Qt::Key_Control}); }},
      {"V", [] { ClickKey(Qt::Key_V); }},
  };
  return commands;
}

using CommandList = const std::vector<HaltingCommand>& (*)();

class HaltingCommandTest : public FlowTest, public ::testing::WithParamInterface<std::tuple<Phase, CommandList>> {};

TEST_P(HaltingCommandTest, TheComputerStillMovesAfterTheCommand) {
  const Phase phase = std::get<0>(GetParam());
  CancelFileDialogs cancel;
  for (const HaltingCommand& command : std::get<1>(GetParam())()) {
    SCOPED_TRACE(command.name);
    ResetView();
    HaltTheEngine();
    ThinkOpt.ComputerPlays[Red] = 0;
    ThinkOpt.ComputerPlays[Black] = 1;
    ThinkOpt.UsePondering = 0;
    NewGamePosition();
    if (phase == Phase::Ponder) {
      ReachPonder();
    } else {
      StartComputersThink();
      if (phase == Phase::ThinkWithMove) ASSERT_TRUE(WaitFor([] { return ThinkHasMove(); }));
    }
    if (HasFatalFailure()) return;
    // DELETE acts on an empty point here: the table is about the game going on. No events are
    // handled before the command, so the think may still be without a move.
    QTest::mouseMove(Surface(), PointOf(SquareAt(4, 4)));
    Boxes.clear();
    command.press();
    ASSERT_NE(MainWindow, nullptr);
    if (phase == Phase::Ponder && command.endsComputersPlay) {
      EXPECT_FALSE(ComputerToMove());
      EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 0);
      continue;
    }
    if (!ComputerToMove()) {
      const int plies = Position.GamePly;
      const MoveSlot move = LegalMove();
      ASSERT_NE(move, 0u);
      PlayByClicks(move);
      ASSERT_EQ(Position.GamePly, plies + 1) << "the player's move after the command";
    }
    ASSERT_TRUE(ComputerToMove());
    const int plies = Position.GamePly;
    EXPECT_TRUE(ComputerMovesAbove(plies)) << "the computer never moved: the game stalled";
  }
}

INSTANTIATE_TEST_SUITE_P(Phases, HaltingCommandTest,
                         ::testing::Combine(::testing::Values(Phase::ThinkAtOnce, Phase::ThinkWithMove, Phase::Ponder),
                                            ::testing::Values(&GameCommands, &OtherCommands)),
                         [](const auto& info) {
                           std::string name = std::get<1>(info.param) == &GameCommands ? "GameKeys" : "OtherKeys";
                           switch (std::get<0>(info.param)) {
                             case Phase::ThinkAtOnce: return name + "WhileTheComputerThinksBeforeItHasAMove";
                             case Phase::ThinkWithMove: return name + "WhileTheComputerThinksWithAMove";
                             case Phase::Ponder: return name + "WhileTheEnginePonders";
                           }
                           return name;
                         });

// ---------------------------------------------------------------------------------------

TEST_F(FlowTest, DeleteWhileTheComputerThinksRemovesThePieceUnderTheCursorAndTheGameGoesOn) {
  StartComputersThink();  // the cursor is left on the piece the player has just moved
  const Square clicked = Square(MoveTo(Position.MoveStack()[0].move));
  const Square rook = SquareAt(0, 0);  // a Black rook, out of reach of every Black move
  ASSERT_NE(DisplayPosition.Board[rook], NoPiece);
  MoveMouse(PointOf(rook));
  ClickKey(Qt::Key_Delete);
  EXPECT_EQ(DisplayPosition.Board[rook], NoPiece) << "the piece under the cursor is still there";
  EXPECT_NE(DisplayPosition.Board[clicked], NoPiece) << "the last clicked piece was removed instead";
  ASSERT_TRUE(ComputerToMove());
  EXPECT_TRUE(ThinkThreadExists()) << "the computer's think did not start again";
  ASSERT_TRUE(ComputerMovesAbove(1));
  EXPECT_EQ(Position.Board[rook], NoPiece) << "the computer thought on the old position";
  // The game is played on as usual.
  StartComputersThink();
  EXPECT_TRUE(ComputerMovesAbove(3));
}

// Records each box with the frame on screen when it was shown.
class BoxFrames {
 public:
  BoxFrames() {
    previous_ = SetMessageHandler([this](std::string_view text, std::string_view title, MessageIcon icon, bool yesNo) {
      boxes.push_back({std::string(text), std::string(title), yesNo});
      icons.push_back(icon);
      frames.push_back(LastFrame());
      return false;
    });
  }
  ~BoxFrames() { SetMessageHandler(std::move(previous_)); }

  std::vector<RecordedBox> boxes;
  std::vector<MessageIcon> icons;
  std::vector<QImage> frames;

 private:
  MessageHandler previous_;
};

// Red mates with the rook from i1 to i9.
constexpr const char* MateInOne = "4k4/R8/9/9/9/9/9/9/8R/3K5 w";

TEST_F(FlowTest, TheEndOfAGameIsAnOkBoxShownOverTheFinalMove) {
  struct Case {
    const char* name;
    const char* fen;
    std::function<QImage()> play;  // returns the frame before the computer's last move
    const char* text;
    const char* title;
    bool engineMoved;  // the box follows a move of the computer, which must be on screen
  };
  const Case cases[] = {
      {"mate", MateInOne,
       [] {
         const QImage before = RedrawFrame();
         TriggerMenuItem("人机双方换边");  // the computer takes Red and mates
         return before;
       },
       "黑方被将死", "计算机宣告胜利!棋局结束,", true},
      {"no progress", "2bk1ab2/4a4/9/9/9/9/9/9/9/2BAKAB2 w",
       [] {
         // Kings, advisors and bishops never meet: every move is quiet. The record is made to
         // stand one ply short of sixty quiet moves each before the player's second move.
         StartComputersThink();
         EXPECT_TRUE(ComputerMovesAbove(1));
         EXPECT_TRUE(WaitFor([] { return !ComputerToMove() && !ThinkThreadExists(); }));
         Position.MoveStack()[1].quietCount = NoProgressLimit - 1;
         StartComputersThink();
         const QImage before = LastFrame();
         ComputerMovesAbove(3);
         return before;
       },
       "60回合不变(没有吃子或进兵)和棋", "棋局结束", true},
      {"resignation", MateInOne,
       [] {
         PlayByClicks(ComposeMove(SquareAt(8, 8), SquareAt(8, 0)));
         return QImage();
       },
       "黑方认输", "棋局结束", false},
      {"draw refused", "4k4/9/9/9/9/9/9/9/9/3K5 w",
       [] {
         LastEngineScore = 0;
         ClickKey(Qt::Key_K, {Qt::Key_Shift});
         return QImage();
       },
       "计算机不同意和棋.", "向计算机求和", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetView();
    HaltTheEngine();
    ThinkOpt.ComputerPlays[Red] = 0;
    ThinkOpt.ComputerPlays[Black] = 1;
    const std::string path = (std::filesystem::current_path() / "window_flow.fen").string();
    { std::ofstream(path) << c.fen << "\n"; }
    {
      FileDialogAnswer answer(path);
      ClickKey(Qt::Key_F3);
    }
    ASSERT_TRUE(Boxes.empty()) << Boxes[0].text;
    BoxFrames shown;
    const QImage before = c.play();
    ASSERT_TRUE(WaitFor([&] { return !shown.boxes.empty(); }));
    ASSERT_TRUE(WaitFor([] { return !ThinkThreadExists(); }));
    ASSERT_EQ(shown.boxes.size(), 1u);
    EXPECT_EQ(shown.boxes[0].text, c.text);
    EXPECT_EQ(shown.boxes[0].title, c.title);
    EXPECT_FALSE(shown.boxes[0].yesNo) << "a statement asked as a question";
    EXPECT_EQ(shown.icons[0], MessageIcon::Information);
    if (!c.engineMoved) continue;
    // Around both squares of the computer's last move, the frame under the box is the final
    // position's frame, not the one before the move.
    const MoveSlot last = Position.MoveStack()[Position.GamePly - 1].move;
    const QImage after = RedrawFrame();
    for (int square : {MoveFrom(last), MoveTo(last)}) {
      const QPoint at = PointOf(square);
      const int moved = DifferingPixels(before, after, at, 8);
      EXPECT_GT(moved, 0) << "the move changed nothing here";
      EXPECT_LT(DifferingPixels(shown.frames[0], after, at, 8), moved / 4) << "the box came before the move was drawn";
    }
  }
}

// A think stopped before it has a move (CTRL+F5 or SHIFT+D pressed as it starts) reports no
// move. The report is made here as that think makes it, since a real stop cannot be timed to
// come before the first move.
TEST_F(FlowTest, AThinkStoppedBeforeItsFirstMoveIsFollowedByANewThink) {
  struct Case {
    const char* name;
    int32_t score;
    bool thinksAgain;
  };
  const Case cases[] = {
      {"stopped early", 0, true},
      // With a lost score the engine gives up ("计算机认输"): the sides are exchanged.
      {"gives up", -WinValue - 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetView();
    ThinkOpt.ComputerPlays[Red] = 0;
    ThinkOpt.ComputerPlays[Black] = 1;
    StartComputersThink();
    AdoptWindowThreadThink();  // the computer's think is gone; what is posted now is the newest
    ThinkPublished = ThinkReport{};
    ThinkPublished.rootScore = c.score;
    const uint32_t started = ThinksStarted();
    PostThinkMessage(ThinkDone, 0);
    ASSERT_TRUE(WaitFor([&] { return ThinksStarted() > started || !Boxes.empty(); }, 5000) || !c.thinksAgain)
        << "nothing followed the empty report: the game stalled";
    if (c.thinksAgain) {
      EXPECT_TRUE(ComputerMovesAbove(1));
      EXPECT_TRUE(Boxes.empty());
    } else {
      ASSERT_EQ(Boxes.size(), 1u);
      EXPECT_EQ(Boxes[0].text, "计算机认输");
      EXPECT_FALSE(Boxes[0].yesNo);
      EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 0) << "the engine gave up Black";
      EXPECT_EQ(ThinkOpt.ComputerPlays[Red], 1);
      EXPECT_FALSE(ComputerToMove());
      EXPECT_EQ(Position.GamePly, 1);
    }
  }
}

}  // namespace
