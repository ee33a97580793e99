#include "search/selective.h"

#include <cmath>
#include <cstdlib>

#include "eval/evaluate.h"
#include "search/continuation.h"
#include "search/eval_cache.h"
#include "search/hash_table.h"
#include "search/selective_options.h"

constinit thread_local int32_t StaticEvalAt[MaxPly + 1];
constinit thread_local MoveSlot ExcludedMove[MaxPly + 1];

namespace {

constexpr int TableSize = 64;
int8_t ReductionTable[TableSize][TableSize];
int32_t TableDivisor = 0;

void BuildReductionTable(int32_t divisor) {
  for (int d = 0; d < TableSize; ++d)
    for (int m = 0; m < TableSize; ++m)
      ReductionTable[d][m] =
          d < 1 || m < 1 ? 0 : int8_t(0.5 + std::log(double(d)) * std::log(double(m)) * 100.0 / divisor);
  TableDivisor = divisor;
}

}  // namespace

bool NeedsStaticEval() {
  return Selective.ReverseFutility || Selective.Futility || Selective.Razoring || Selective.LateMoveReduction ||
         Selective.LateMovePruning || Selective.AdaptiveNullMove;
}

int32_t StaticEvaluation() {
  int units;
  return CachedEvaluate(-MateValue, MateValue, units);
}

bool HasFreePieces(int side) {
  for (int i = Knight1; i <= Pawn5; ++i)
    if (ThisPosition().PieceSquare[SidePiece(side, i)]) return true;
  return false;
}

int32_t LateMoveReduction(int32_t depth, int moveNumber) {
  if (TableDivisor != Selective.LmrDivisor) BuildReductionTable(Selective.LmrDivisor);
  return ReductionTable[depth < TableSize ? depth : TableSize - 1][moveNumber < TableSize ? moveNumber : TableSize - 1];
}

SingularResult TestSingular(int ply, int32_t depth, int32_t beta, MoveSlot hashMove, int8_t kind) {
  SingularResult result;
  HashEntry entry;
  if (!HashPeek(entry) || entry.move != (hashMove & 0xFFFF) || entry.type == HashUpper ||
      entry.depth < depth - 3 || std::abs(entry.value) >= WinValue)
    return result;
  const int32_t singularBeta = entry.value - 2 * depth;
  ExcludedMove[ply] = hashMove;
  const int32_t v = AlphaBeta(ply, (depth - 1) / 2, singularBeta - 1, singularBeta, kind == PvNode ? AllNode : kind);
  ExcludedMove[ply] = 0;
  if (Stopping()) return result;
  if (v < singularBeta) {
    result.singular = true;
  } else if (singularBeta >= beta) {
    result.cut = true;
    result.value = singularBeta;
  }
  return result;
}

void PrepareSelectiveSearch() {
  ClearContinuation();
  ClearEvalCache();
  for (int i = 0; i <= MaxPly; ++i) {
    StaticEvalAt[i] = NoHashValue;
    ExcludedMove[i] = 0;
  }
  if (TableDivisor != Selective.LmrDivisor) BuildReductionTable(Selective.LmrDivisor);
}
