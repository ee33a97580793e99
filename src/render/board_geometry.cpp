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
  if (UpsideDown) y = 9 - y;
  return {FirstFileX + FileSpacing * float(x), 0.0f, FirstRowZ + RowSpacing * float(y)};
}

BoardPick BoardPointToSquare(Vec3 point) {
  BoardPick pick;
  // Truncation toward zero: points up to 1.5 spacings before the first file or row still
  // pick it, the far edges only half a spacing.
  float fx = (point.x - FirstFileX) * 2.0618556f + 0.5f;
  float fy = (point.z - FirstRowZ) * 2.3809524f + 0.5f;
  if (!std::isfinite(fx) || !std::isfinite(fy) || std::fabs(fx) > 1e6f || std::fabs(fy) > 1e6f) return pick;
  pick.x = int(fx);
  pick.y = int(fy);
  if (pick.x < 0 || pick.x >= 9 || pick.y < 0 || pick.y >= 10) return pick;
  int y = UpsideDown ? 9 - pick.y : pick.y;
  pick.square = SquareAt(pick.x, y);
  pick.onBoard = true;
  return pick;
}
