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

// The layers with their lazy cut-offs. phaseTerm(units) and pinTerm() give a layer's term when
// it is reached, so Evaluate computes only what it needs and a cached caller replays the same steps.
template <class PhaseTerm, class PinTerm>
int Layered(int alpha, int beta, int& attackUnits, PhaseTerm phaseTerm, PinTerm pinTerm) {
  const int margin = EvalParams.FineEvalMargin;
  attackUnits = 0;

  // Layers 1 and 2: the incremental value and the tempo.
  int e = ThisPosition().CurrentRecord->value + EvalParams.TempoBonus;
  if (BelowWindow(e, alpha, margin)) return e + margin;
  if (AboveWindow(e, beta, margin)) return e - margin;
  const int complexity = EvalComplexity;
  if (complexity == 0) return e;

  // Layer 3: the phase of the root decides between king attack and pawn count.
  e += phaseTerm(attackUnits);
  if (BelowWindow(e, alpha, FineEvalMarginHalf)) return e + FineEvalMarginHalf;
  if (AboveWindow(e, beta, FineEvalMarginHalf)) return e - FineEvalMarginHalf;
  if (complexity == 1) return e;

  // Layer 4: rook pins.
  e += pinTerm();
  if (BelowWindow(e, alpha, FineEvalMarginSixteenth)) return e + FineEvalMarginSixteenth;
  if (AboveWindow(e, beta, FineEvalMarginSixteenth)) return e - FineEvalMarginSixteenth;
  return e;
}

int PhaseTerm(int& attackUnits) {
  attackUnits = 0;
  const int side = ThisPosition().SideToMove, other = side ^ 1;
  if (GamePhase >= 2) return EndgamePawns(uint8_t(side)) - EndgamePawns(uint8_t(other));
  uint16_t blackUnits, redUnits;
  const int term = KingAttack(uint8_t(side), blackUnits, redUnits);
  attackUnits = side == Red ? redUnits : blackUnits;
  return term;
}

int PinTerm() {
  const int side = ThisPosition().SideToMove, other = side ^ 1;
  return RookPins(uint8_t(side)) - RookPins(uint8_t(other));
}

}  // namespace

int Evaluate(int alpha, int beta, int& attackUnits) { return Layered(alpha, beta, attackUnits, PhaseTerm, PinTerm); }

int EvaluateWithTerms(int alpha, int beta, EvalTerms& terms, int& attackUnits) {
  return Layered(
      alpha, beta, attackUnits,
      [&terms](int& units) {
        if (!terms.hasPhase) {
          int phaseUnits;
          terms.phase = PhaseTerm(phaseUnits);
          terms.units = uint16_t(phaseUnits);
          terms.hasPhase = true;
        }
        units = terms.units;
        return terms.phase;
      },
      [&terms] {
        if (!terms.hasPins) {
          terms.pins = PinTerm();
          terms.hasPins = true;
        }
        return terms.pins;
      });
}
