#include "render/board_geometry.h"

#include <cmath>

#include "render/view_state.h"

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

Vec3 Normalised(Vec3 v) {
  float length = Length(v);
  return length > 0 ? v * (1.0f / length) : v;
}

Vec3 SquareToBoardPoint(int square) {
  int x = BoardX(square);
  int y = BoardY(square);
  // Seen from Black's side the board is turned half a round, not mirrored: Black's left is file i.
  if (UpsideDown) {
    x = 8 - x;
    y = 9 - y;
  }
  return {FirstFileX + FileSpacing * float(x), 0.0f, FirstRowZ + RowSpacing * float(y)};
}

BoardPick BoardPointToSquare(Vec3 point) {
  BoardPick pick;
  // Truncation toward zero: points up to 1.5 spacings before the first file or row still
  // pick it, the far edges only half a spacing.
  float fx = (point.x - FirstFileX) * 2.0618556f + 0.5f;
  float fy = (point.z - FirstRowZ) * 2.3809524f + 0.5f;
  if (!std::isfinite(fx) || !std::isfinite(fy) || std::fabs(fx) > 1e6f || std::fabs(fy) > 1e6f) return pick;
  int x = int(fx);
  int y = int(fy);
  if (x < 0 || x >= 9 || y < 0 || y >= 10) return pick;
  pick.x = UpsideDown ? 8 - x : x;
  pick.y = UpsideDown ? 9 - y : y;
  pick.square = SquareAt(pick.x, pick.y);
  pick.onBoard = true;
  return pick;
}
