// What the board shows and what the mouse picks: pieces at their squares, every point picked
// under its projection, the selection marker and the last-move arrow.
#include "app/main_window.h"
#include "app/shell_state.h"
#include "render/board_drawing.h"
#include "render/camera.h"
#include "render/scene.h"
#include "render/view_state.h"
#include "rules/makemove.h"
#include "rules/position.h"
#include "scene_checks.h"
#include "window_fixture.h"

namespace {

// One projection set-up for the parameterised tests: the name becomes the test-name suffix, and
// the two flags are copied into the globals Perspective and UpsideDown.
struct ViewCase {
  const char* name;
  uint8_t perspective;
  uint8_t upsideDown;
};

class ViewTest : public WindowTest, public ::testing::WithParamInterface<ViewCase> {
 protected:
  // The base set-up runs first and the view flags are written after it, so the case's values are
  // the ones in force for the test body.
  void SetUp() override {
    WindowTest::SetUp();
    Perspective = GetParam().perspective;
    UpsideDown = GetParam().upsideDown;
  }
};

}  // namespace

TEST_P(ViewTest, EveryPieceIsDrawnWhereItsSquareProjects) { ExpectPiecesDrawnAtTheirSquares(); }

// Walks all 90 points, 9 files by 10 rows, moving the mouse to where each point projects. Picking
// must land on that same square, and on failure the message names the point as x,y.
TEST_P(ViewTest, TheMouseOverEachPointPicksThatPoint) {
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 9; ++x) {
      Square square = SquareAt(x, y);
      MoveMouse(ProjectPoint(SquareToBoardPoint(square)));
      EXPECT_TRUE(HoverValid) << x << "," << y;
      EXPECT_EQ(int(HoverSquare), int(square)) << x << "," << y;
    }
}

// Four cases, perspective on or off crossed with upside-down on or off. The lambda uses each
// case's name as the suffix, as in ViewTest.TheMouseOverEachPointPicksThatPoint/Orthographic.
INSTANTIATE_TEST_SUITE_P(Projections, ViewTest,
                         ::testing::Values(ViewCase{"Perspective", 1, 0}, ViewCase{"PerspectiveUpsideDown", 1, 1},
                                           ViewCase{"Orthographic", 0, 0}, ViewCase{"OrthographicUpsideDown", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, TheMiddleOfTheViewIsOverTheBoard) {
  // ResetView left the mouse at the centre of the 3D view.
  EXPECT_TRUE(HoverValid);
  // The picked point's x must lie between 0 and 5 inclusive, the span this test takes as over the
  // board.
  EXPECT_GE(HoverPoint.x, 0.0f);
  EXPECT_LE(HoverPoint.x, 5.0f);
}

// Picks the red king's square first so the kept square is known. Pixel (2,2), near the window's
// corner, lies off the board: the pick becomes invalid, but HoverSquare still holds the king's
// square.
TEST_F(WindowTest, OffTheBoardNothingIsPickedAndTheLastSquareIsKept) {
  Square red = DisplayPosition.PieceSquare[RedKing];
  MoveMouse(ProjectPoint(SquareToBoardPoint(red)));
  ASSERT_TRUE(HoverValid);
  MoveMouse(QPoint(2, 2));
  EXPECT_FALSE(HoverValid);
  EXPECT_EQ(HoverSquare, red);
}

TEST_F(WindowTest, LastMoveArrowIsDrawnInGreen) {
  QImage before = RedrawFrame();
  // The cannon h2e2 played as the game's first move.
  MoveSlot move = ComposeMove(SquareAt(7, 7), SquareAt(4, 7));
  // The test expects MakeMove to return false for this legal move. GamePly and GameLength are then
  // set by hand so the move counts as the game's first and last move.
  ASSERT_FALSE(MakeMove(move));
  Position.GamePly = 1;
  Position.GameLength = 1;
  ASSERT_EQ(Position.MoveStack()[0].move, move);
  RefreshDisplayPosition();
  QImage after = RedrawFrame();
  // The mean of files 7 and 5 on row 7 is a point on file 6, between the move's ends at files 7
  // and 4. It is lifted 0.15 in Y to reach the arrow.
  Vec3 middle = (SquareToBoardPoint(SquareAt(7, 7)) + SquareToBoardPoint(SquareAt(5, 7))) * 0.5f;
  QPoint at = ProjectPoint(middle + Vec3{0, 0.15f, 0});
  int green = 0;
  // Scans a 7x7 block of 49 pixels. A pixel counts only if it is pure green and differs from the
  // frame before the move, so green already on the board does not count.
  for (int y = at.y() - 3; y <= at.y() + 3; ++y)
    for (int x = at.x() - 3; x <= at.x() + 3; ++x)
      if (after.pixel(x, y) == qRgb(0, 255, 0) && before.pixel(x, y) != after.pixel(x, y)) ++green;
  EXPECT_GT(green, 0);
}

TEST_F(WindowTest, TheHandLiesOnEmptyPointsAndOnPieces) {
  MoveMouse(QPoint(2, 2));
  QImage away = RedrawFrame();
  struct Case {
    int x, y;
    float lift;
  };
  // Per the test's name, the points with lift 0 are empty and those with lift 0.118 hold pieces.
  // The lift raises the sampled spot to where the image is drawn on top of a piece.
  for (Case c : {Case{4, 5, 0.0f}, Case{2, 8, 0.0f}, Case{2, 9, 0.118f}, Case{4, 0, 0.118f}}) {
    Vec3 point = SquareToBoardPoint(SquareAt(c.x, c.y));
    MoveMouse(ProjectPoint(point));
    // The image's corner touches the point; its middle lies toward -X and -Z.
    QPoint middle = ProjectPoint(point + Vec3{-0.09f, c.lift, -0.09f});
    // More than 12 pixels within 2 of the image's middle must differ from the frame taken with the
    // mouse parked at (2,2).
    EXPECT_GT(DifferingPixels(away, LastFrame(), middle, 2), 12) << c.x << "," << c.y;
  }
}
