#include "eval/evaluate.h"

#include <cstdint>

#include "eval/eval_params.h"
#include "rules/position.h"

Relaxed<uint8_t> EvalComplexity = 2;

int EndgamePawns(uint8_t side) {
  int pawns = 0;
  for (int index = Pawn1; index <= Pawn5; ++index) pawns += ThisPosition().PieceSquare[SidePiece(side & 1, index)] != 0;
  return EndgamePawnBonus[pawns];
}

namespace {

// Whether e lies more than margin outside the window; wide so an extreme window cannot overflow.
bool BelowWindow(int e, int alpha, int margin) { return int64_t(e) <= int64_t(alpha) - margin; }
bool AboveWindow(int e, int beta, int margin) { return int64_t(e) >= int64_t(beta) + margin; }

}  // namespace

int Evaluate(int alpha, int beta, int& attackUnits) {
  const int side = ThisPosition().SideToMove, other = side ^ 1;
  const int margin = EvalParams.FineEvalMargin;
  attackUnits = 0;

  // Layers 1 and 2: the incremental value and the tempo.
  int e = ThisPosition().CurrentRecord->value + EvalParams.TempoBonus;
  if (BelowWindow(e, alpha, margin)) return e + margin;
  if (AboveWindow(e, beta, margin)) return e - margin;
  const int complexity = EvalComplexity;
  if (complexity == 0) return e;

  // Layer 3: the phase of the root decides between king attack and pawn count.
  if (GamePhase >= 2) {
    e += EndgamePawns(uint8_t(side)) - EndgamePawns(uint8_t(other));
  } else {
    uint16_t blackUnits, redUnits;
    e += KingAttack(uint8_t(side), blackUnits, redUnits);
    attackUnits = side == Red ? redUnits : blackUnits;
  }
  if (BelowWindow(e, alpha, FineEvalMarginHalf)) return e + FineEvalMarginHalf;
  if (AboveWindow(e, beta, FineEvalMarginHalf)) return e - FineEvalMarginHalf;
  if (complexity == 1) return e;

  // Layer 4: rook pins.
  e += RookPins(uint8_t(side)) - RookPins(uint8_t(other));
  if (BelowWindow(e, alpha, FineEvalMarginSixteenth)) return e + FineEvalMarginSixteenth;
  if (AboveWindow(e, beta, FineEvalMarginSixteenth)) return e - FineEvalMarginSixteenth;
  return e;
}
