#pragma once
// Random legal playouts for tests that must hold along real games.
#include <random>

#include "rules/makemove.h"
#include "rules/movegen.h"
#include "rules/position.h"

// Plays one random legal move; false when the side to move has none.
inline bool PlayRandomMove(std::mt19937& rng) {
  MoveSlot moves[MaxSideMoves];
  int n = GenerateAllMoves(Position.SideToMove, moves);
  while (n > 0) {
    int i = int(rng() % unsigned(n));
    if (!MakeMove(&moves[i])) return true;
    moves[i] = moves[--n];
  }
  return false;
}

// Value of the position from scratch, for the side to move (kings' 19999 cancel out).
inline int32_t ValueFromScratch() {
  int32_t sum[2] = {0, 0};
  for (int id = 0; id < 32; ++id)
    if (int sq = Position.PieceSquare[id]) sum[ColourOf(id)] += PieceSquareValue[(id << 8) | sq];
  return sum[Position.SideToMove] - sum[Position.SideToMove ^ 1];
}
