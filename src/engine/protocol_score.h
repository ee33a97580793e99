#pragma once
// Scores as the protocols' GUIs read them. Inside, the engine counts a pawn at home as 30;
// GUIs read centipawns (a pawn is 100) and a mate in their protocol's own form.
#include <cstdint>
#include <string>

#include "record/score_scale.h"

constexpr int32_t EngineUnitsPerPawn = 30;
// UCCI GUIs read a mate from a score this large less the plies to it.
constexpr int32_t UcciMateScore = 30000;
// An undecided UCCI score stays below every mate score.
constexpr int32_t UcciScoreLimit = UcciMateScore - 1000;

// The engine's score in centipawns, rounded to the nearest (halves away from zero, so a
// score and its negation read the same but for the sign).
constexpr int32_t CentipawnsFromScore(int32_t score) {
  const int64_t hundredths = int64_t(score) * 100;
  const int64_t magnitude = ((hundredths < 0 ? -hundredths : hundredths) + EngineUnitsPerPawn / 2) / EngineUnitsPerPawn;
  return int32_t(hundredths < 0 ? -magnitude : magnitude);
}

// A score of a mate found: plies to it (positive when the side to move mates), else 0.
constexpr int32_t MatePlies(int32_t score) {
  if (score > MateStoreLimit) return MateValue - score;
  if (score < -MateStoreLimit) return -(MateValue + score);
  return 0;
}

// UCI: "cp N" or "mate N" in moves, negative when the side to move is mated.
std::string UciScoreText(int32_t score);
// UCCI: centipawns, or +/-(30000 - plies) for a mate.
int32_t UcciScore(int32_t score);
