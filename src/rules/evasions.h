#pragma once
// Answers to a check, and quiet moves that give check. Pseudo-legal: MakeMove decides,
// except in ListLegalEvasions, which filters with EvasionIsIllegal.
#include "rules/movegen.h"
#include "rules/targeted_moves.h"

// Mode bits of GenerateEvasions.
constexpr int EvadeCapture = 1;     // captures of the checker
constexpr int EvadeInterpose = 2;   // interpositions and moves of an own cannon screen
constexpr int EvadeKingSteps = 4;   // king steps other than capturing the checker

// Mode bit of GenerateQuietChecks: add the knight checks (line checks always come).
constexpr int QuietChecksKnights = 4;

// GenerateKingCaptures never lists more than this many checkers.
constexpr int MaxCheckers = 16;
// A quiet move can be produced by two cases of GenerateQuietChecks, never by three.
constexpr int MaxQuietChecks = 2 * MaxSideMoves;

// Answers to the check given by checkers[0] (a slot of GenerateKingCaptures for the
// other side) against side's king; a second checker is left to MakeMove.
int GenerateEvasions(int side, const MoveSlot* checkers, int checkerCount, MoveSlot* list, int mode);
// Every legal answer to a check against side's king; 0 when it is not in check.
int ListLegalEvasions(int side, MoveSlot* list);
// Whether the move would leave its mover's king attacked (or is no move of a piece at all).
bool EvasionIsIllegal(uint32_t slot);
// Quiet moves of side that give check to the other king (at most MaxQuietChecks).
int GenerateQuietChecks(int side, MoveSlot* list, int mode);
