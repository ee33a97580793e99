#pragma once
// Static evaluation: the incremental record value, tempo, one phase-dependent term
// (king attack or endgame pawns) and rook pins, with lazy cut-offs between layers.
#include <cstdint>

#include "common/relaxed.h"
#include "rules/types.h"

// Phase state, describing the root position during a search (ComputeGamePhase).
extern int32_t SideValueSum[2];  // by side, kings counted without their base value
extern uint32_t TotalMaterial;
extern uint8_t GamePhase;        // 0 opening, 1 middlegame, 2 endgame, 3 a king is off the board

// 2 for knights, 1 for cannons, 0 otherwise: which pieces a rook pin is worth scoring.
extern int32_t PinWeight[32];

// How many evaluation layers may run (0, 1 or 2). A field of the think options, kept here
// because the evaluation reads it and cannot see the search; the window may change it mid-think.
extern Relaxed<uint8_t> EvalComplexity;

void InitPinWeights();

// Recomputes SideValueSum, TotalMaterial and GamePhase for the position (ThisPosition()).
uint32_t ComputeGamePhase();

// Score of the position (ThisPosition()) for the side to move. Outside the window by more than a
// margin, the result is a bound moved by that margin. attackUnits gets the side to move's
// king-attack count, 0 when the king-attack term did not run.
int Evaluate(int alpha, int beta, int& attackUnits);

// The terms beyond the record value, for a caller that keeps them by position: EvaluateWithTerms
// gives exactly what Evaluate gives for the same position, window and complexity, using the terms
// already known and computing (and keeping) those it reaches and lacks.
struct EvalTerms {
  int32_t phase = 0;  // king attack or endgame pawns, by GamePhase
  int32_t pins = 0;   // rook pins
  uint16_t units = 0;  // the side to move's king-attack count (0 in the endgame)
  bool hasPhase = false;
  bool hasPins = false;
};
int EvaluateWithTerms(int alpha, int beta, EvalTerms& terms, int& attackUnits);

// Attack score of side on the enemy king minus the enemy's on side's king.
int KingAttack(uint8_t side, uint16_t& blackUnits, uint16_t& redUnits);
int EndgamePawns(uint8_t side);
int RookPins(uint8_t side);

// Line control of the rook or cannon on sq, for its colour, at the current occupancy.
int RookControl(Square sq);
int CannonControl(Square sq);
