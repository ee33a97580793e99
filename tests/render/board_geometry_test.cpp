// Board points in the world and back: the formulas, their truncation, the upside-down view.
#include <gtest/gtest.h>

#include "render/board_geometry.h"
#include "render/view_state.h"

namespace {

class BoardGeometryTest : public ::testing::Test {
 protected:
  void TearDown() override { UpsideDown = 0; }
};

}  // namespace

TEST_F(BoardGeometryTest, SquaresLieOnTheirWorldPoints) {
  struct Case {
    int x, y;
    bool upsideDown;
    float worldX, worldZ;
  };
  const Case cases[] = {
      {0, 0, false, 0.56f, 0.73f},  {8, 9, false, 4.44f, 4.51f}, {4, 9, false, 2.5f, 4.51f},
      // Turned half a round: Black's back rank nearest, file a at the right.
      {4, 9, true, 2.5f, 0.73f},    {0, 0, true, 4.44f, 4.51f},  {3, 4, true, 2.985f, 2.83f},
      {8, 0, true, 0.56f, 4.51f},
  };
  for (const Case& c : cases) {
    UpsideDown = c.upsideDown;
    Vec3 p = SquareToBoardPoint(SquareAt(c.x, c.y));
    EXPECT_NEAR(p.x, c.worldX, 1e-5) << c.x << "," << c.y;
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_NEAR(p.z, c.worldZ, 1e-5) << c.x << "," << c.y;
  }
}

TEST_F(BoardGeometryTest, EveryPointPicksItselfInBothOrientations) {
  for (uint8_t flip : {0, 1}) {
    UpsideDown = flip;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 9; ++x) {
        Square square = SquareAt(x, y);
        BoardPick pick = BoardPointToSquare(SquareToBoardPoint(square));
        ASSERT_TRUE(pick.onBoard);
        EXPECT_EQ(pick.square, square) << x << "," << y << " flip " << int(flip);
        // DELETE removes the piece at these coordinates.
        EXPECT_EQ(pick.x, x);
        EXPECT_EQ(pick.y, y);
      }
  }
}

TEST_F(BoardGeometryTest, TruncationTowardZeroWidensTheNearEdges) {
  struct Case {
    float worldX, worldZ;
    bool onBoard;
    int x, y;
  };
  const Case cases[] = {
      {-0.16f, 0.73f, true, 0, 0},   // 1.5 spacings before file 0 still picks it
      {-0.18f, 0.73f, false, 0, 0},  // beyond that: off
      {0.56f, 0.11f, true, 0, 0},    // the same before row 0
      {0.56f, 0.09f, false, 0, 0},
      {4.68f, 0.73f, true, 8, 0},    // the far file edge takes half a spacing
      {4.69f, 0.73f, false, 0, 0},
      {0.56f, 4.72f, true, 0, 9},
      {0.56f, 4.73f, false, 0, 0},
      {1e30f, -1e30f, false, 0, 0},  // a ray that never met the board
  };
  for (const Case& c : cases) {
    BoardPick pick = BoardPointToSquare({c.worldX, 0, c.worldZ});
    EXPECT_EQ(pick.onBoard, c.onBoard) << c.worldX << "," << c.worldZ;
    if (c.onBoard) EXPECT_EQ(pick.square, SquareAt(c.x, c.y)) << c.worldX << "," << c.worldZ;
  }
}
