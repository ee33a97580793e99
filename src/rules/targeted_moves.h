#pragma once
// Moves aimed at one point or drawn from one piece in chosen directions: the building
// blocks of check evasions and quiet checks. Pseudo-legal, like the full generators.
#include <array>

#include "rules/position.h"

// Direction masks. For GenerateMovesToSquare they name how a piece arrives on the target;
// for the piece generators, which moves of the piece are wanted.
constexpr int MaskRow = 1;             // along the target's row; for a piece, moves that change file
constexpr int MaskFile = 2;            // along the file
constexpr int MaskKnight = 4;
constexpr int MaskAdvisorBishop = 8;
constexpr int MaskCannonRow = 0x10;    // cannon captures along the row
constexpr int MaskCannonFile = 0x20;   // cannon captures along the file
constexpr int MaskAll = 0x3F;

// 1 on the advisor points, 2 on the bishop points of Black's half; Red reads it at FlipRow(sq).
inline constexpr auto AdvisorBishopPoint = [] {
  std::array<uint8_t, 256> t{};
  for (int sq : {0x36, 0x38, 0x47, 0x56, 0x58}) t[sq] = 1;
  for (int sq : {0x35, 0x39, 0x53, 0x57, 0x5B, 0x75, 0x79}) t[sq] = 2;
  return t;
}();

// Moves of side that end on target, in the directions of mask.
int GenerateMovesToSquare(int target, int side, MoveSlot* list, int mask);
// Moves (quiet and captures) of the piece on square in the directions of mask.
int GeneratePieceMovesMasked(int square, MoveSlot* list, int mask);
// The same, moves onto empty points only.
int GenerateQuietPieceMovesMasked(int square, MoveSlot* list, int mask);
// As GeneratePieceMovesMasked, but a king does not capture on excluded.
int GenerateKingStepsExcept(int square, MoveSlot* list, int mask, int excluded);
