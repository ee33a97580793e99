/*
 * Sums each side's piece-square values, counting only the king's placement, into SideValueSum. It
 * adds their magnitudes into TotalMaterial and sets GamePhase by comparing that total with the two
 * boundaries, or to 3 when a king is off the board.
 */
#include "eval/eval_params.h"
#include "eval/evaluate.h"
#include "rules/position.h"

int32_t SideValueSum[2];
uint32_t TotalMaterial;
uint8_t GamePhase;

uint32_t ComputeGamePhase() {
  for (int side = 0; side < 2; ++side) {
    const int first = side << 4;
    const int kingSq = ThisPosition().PieceSquare[first];
    // Only the king's placement counts: its base value would swamp the material sum.
    int32_t sum = kingSq ? PieceSquareValue[(first << 8) | kingSq] - EvalParams.PieceBaseValue[side * 7] : 0;
    for (int id = first + 1; id < first + 16; ++id)
      if (int sq = ThisPosition().PieceSquare[id]) sum += PieceSquareValue[(id << 8) | sq];
    SideValueSum[side] = sum;
  }
  // Each side's sum is taken as its magnitude, so a negative sum still adds to the total.
  TotalMaterial = uint32_t(SideValueSum[0] < 0 ? -SideValueSum[0] : SideValueSum[0]) +
                  uint32_t(SideValueSum[1] < 0 ? -SideValueSum[1] : SideValueSum[1]);
  // A missing king decides the phase before any material test.
  if (!ThisPosition().PieceSquare[BlackKing] || !ThisPosition().PieceSquare[RedKing])
    GamePhase = 3;
  else if (TotalMaterial > uint32_t(EvalParams.OpeningMiddleBoundary))
    GamePhase = 0;
  else if (TotalMaterial > uint32_t(EvalParams.MiddleEndBoundary))
    GamePhase = 1;
  else
    GamePhase = 2;
  return TotalMaterial;
}
