#pragma once
// World coordinates of the board's 90 points. Free of GL so that picking can be checked alone.
#include "rules/types.h"

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Length(Vec3 v);
Vec3 Normalised(Vec3 v);  // the zero vector stays zero

// The board is the square X 0..5, Z 0..5 on the plane Y = 0.
constexpr float BoardSize = 5.0f;
constexpr float FirstFileX = 0.56f;
constexpr float FileSpacing = 0.485f;
constexpr float FirstRowZ = 0.73f;
constexpr float RowSpacing = 0.42f;

// Both honour UpsideDown, so that what is drawn at a point is what is picked there.
Vec3 SquareToBoardPoint(int square);

struct BoardPick {
  int x = 0, y = 0;  // board coordinates of the picked square
  Square square = 0;
  bool onBoard = false;
};
BoardPick BoardPointToSquare(Vec3 point);
