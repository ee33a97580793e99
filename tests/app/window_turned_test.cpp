// Seen from Black's side the board is turned half a round, not mirrored: what is drawn, what a
// click picks there, and the keys and menu item that turn it.
#include <QTest>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/main_window.h"
#include "app/shell_state.h"
#include "render/board_drawing.h"
#include "render/view_state.h"
#include "rules/fen.h"
#include "rules/position.h"
#include "scene_checks.h"
#include "search/think_options.h"
#include "window_fixture.h"

namespace {

// Where a square is drawn on the turned board, worked out by hand: Red's back rank at the far
// edge, file a at the right as the player looks.
Vec3 TurnedPoint(int x, int y) { return {0.56f + 0.485f * float(8 - x), 0.0f, 0.73f + 0.42f * float(9 - y)}; }
QPoint Drawn(int x, int y) { return ProjectPoint(TurnedPoint(x, y)); }

class TurnedBoardTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    saved_[0] = ThinkOpt.ComputerPlays[0];
    saved_[1] = ThinkOpt.ComputerPlays[1];
    maxDepth_ = ThinkOpt.MaxDepth;
  }
  void TearDown() override {
    HaltTheEngine();
    ThinkOpt.ComputerPlays[0] = saved_[0];
    ThinkOpt.ComputerPlays[1] = saved_[1];
    ThinkOpt.MaxDepth = maxDepth_;
    WindowTest::TearDown();
  }
  // The player plays both sides: no think answers a move.
  static void Load(const char* fen) {
    SetPositionFromFen(fen, false);
    RefreshDisplayPosition();
    ThinkOpt.ComputerPlays[0] = ThinkOpt.ComputerPlays[1] = 0;
  }

 private:
  uint8_t saved_[2] = {};
  uint8_t maxDepth_ = 0;
};

}  // namespace

TEST_F(TurnedBoardTest, ShiftF4PutsRedsKingAtTheTopAndFileAAtTheRight) {
  // One rook only, on file a: a mirror would draw it at the left.
  Load("3k5/9/9/9/9/9/9/9/9/R3K4 w");
  ClickKey(Qt::Key_F4, {Qt::Key_Shift});
  ASSERT_EQ(UpsideDown, 1);
  MoveMouse(QPoint(2, 2));
  const QImage full = RedrawFrame();
  const QImage empty = FrameWithoutPieces();
  const Vec3 top{0, PieceTopHeight, 0};
  struct Case {
    const char* what;
    Vec3 at;
    bool drawn;
  };
  const Case cases[] = {
      {"Red's rook a0, far right", TurnedPoint(0, 9) + top, true},
      {"Red's king e0, far middle", TurnedPoint(4, 9) + top, true},
      {"Black's king d9, near middle", TurnedPoint(3, 0) + top, true},
      {"a0 of a mirrored board, far left", TurnedPoint(8, 9) + top, false},
  };
  for (const Case& c : cases) {
    const QPoint at = ProjectPoint(c.at);
    if (c.drawn)
      EXPECT_GE(DifferingPixels(full, empty, at, 2), 13) << c.what;
    else
      EXPECT_EQ(DifferingPixels(full, empty, at, 2), 0) << c.what;
  }
  EXPECT_LT(Drawn(4, 9).y(), Drawn(3, 0).y() - 100) << "Red's king is not drawn at the top";
  EXPECT_GT(Drawn(0, 9).x(), Drawn(4, 9).x() + 100) << "file a is not drawn at the right";
}

TEST_F(TurnedBoardTest, ClicksPickThePieceDrawnUnderTheMouse) {
  Load("3k5/9/9/9/9/9/9/1C7/9/R3K4 w");
  ClickKey(Qt::Key_F4, {Qt::Key_Shift});
  const int rook = DisplayPosition.Board[SquareAt(0, 9)];
  ClickMouse(Drawn(0, 9));
  ASSERT_TRUE(Selection.selected);
  EXPECT_EQ(int(Selection.square), int(SquareAt(0, 9)));
  // Five points toward Black's side, which now lies nearer the player.
  ClickMouse(Drawn(0, 4));
  EXPECT_EQ(DisplayPosition.Board[SquareAt(0, 4)], rook);
  EXPECT_EQ(DisplayPosition.Board[SquareAt(0, 9)], NoPiece);
  // DELETE takes the piece drawn under the mouse.
  MoveMouse(Drawn(1, 7));
  ClickKey(Qt::Key_Delete);
  EXPECT_EQ(DisplayPosition.Board[SquareAt(1, 7)], NoPiece);
  EXPECT_EQ(DisplayPosition.PieceSquare[RedKing], SquareAt(4, 9));
}

// The menu's exchange turns the board to the player's new side; it is refused, and turns
// nothing, while the computer is to move.
TEST_F(TurnedBoardTest, TheMenusSideExchangeTurnsTheBoard) {
  struct Case {
    const char* name;
    uint8_t redComputer, blackComputer;
    uint8_t upsideDown;
  };
  const Case cases[] = {
      {"player to move", 0, 1, 1},
      {"computer to move", 1, 0, 0},
  };
  for (const Case& c : cases) {
    ResetView();
    ThinkOpt.MaxDepth = 1;
    ThinkOpt.ComputerPlays[Red] = c.redComputer;
    ThinkOpt.ComputerPlays[Black] = c.blackComputer;
    ASSERT_TRUE(ClickMenuItem("Option", "人机双方换边")) << c.name;
    HaltTheEngine();
    EXPECT_EQ(UpsideDown, c.upsideDown) << c.name;
    const bool exchanged = c.upsideDown == 1;
    EXPECT_EQ(ThinkOpt.ComputerPlays[Red], exchanged ? c.blackComputer : c.redComputer) << c.name;
    EXPECT_EQ(ThinkOpt.ComputerPlays[Black], exchanged ? c.redComputer : c.blackComputer) << c.name;
    if (exchanged) {
      const QPoint red = ProjectPoint(SquareToBoardPoint(DisplayPosition.PieceSquare[RedKing]));
      const QPoint black = ProjectPoint(SquareToBoardPoint(DisplayPosition.PieceSquare[BlackKing]));
      EXPECT_LT(red.y(), black.y() - 100) << "the computer's king is not at the top";
    }
  }
}
