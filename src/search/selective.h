#pragma once
// The selective search's helpers: the static evaluation kept per ply, the excluded move of a
// singular test, the late-move tables.
#include <cstdint>

#include "search/search.h"

// Per ply: the static evaluation (NoHashValue in check or when none was needed), and the
// move a singular test leaves out (0 for none).
extern constinit thread_local int32_t StaticEvalAt[MaxPly + 1];  // each search thread its own
extern constinit thread_local MoveSlot ExcludedMove[MaxPly + 1];

// Whether any switch that reads the static evaluation is on.
bool NeedsStaticEval();
int32_t StaticEvaluation();

// Whether side has a knight, rook, cannon or pawn. A side with only its king, advisors and
// bishops can run out of moves, and a quiet move that leaves it none wins: such moves are
// never pruned.
bool HasFreePieces(int side);

// Plies a late move is reduced by, from the logarithmic table.
int32_t LateMoveReduction(int32_t depth, int moveNumber);
// Quiet moves searched before the rest are pruned at this depth.
inline int LateMoveCount(int32_t depth, bool improving) {
  return improving ? 3 + depth * depth : (3 + depth * depth) / 2;
}

struct SingularResult {
  bool singular = false;  // every other move falls below the hash move's score less the margin
  bool cut = false;       // even without the hash move the node reaches beta: value is a bound
  int32_t value = 0;
};
SingularResult TestSingular(int ply, int32_t depth, int32_t beta, MoveSlot hashMove, int8_t kind);

// At the start of a think: tables cleared, the reduction table built for the current divisor.
void PrepareSelectiveSearch();
