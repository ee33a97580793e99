#include "engine/protocol_score.h"

#include <algorithm>

std::string UciScoreText(int32_t score) {
  const int32_t plies = MatePlies(score);
  if (score > MateStoreLimit) return "mate " + std::to_string((plies + 1) / 2);
  if (score < -MateStoreLimit) return plies == 0 ? "mate 0" : "mate -" + std::to_string((-plies + 1) / 2);
  return "cp " + std::to_string(CentipawnsFromScore(score));
}

int32_t UcciScore(int32_t score) {
  const int32_t plies = MatePlies(score);
  if (score > MateStoreLimit) return UcciMateScore - plies;
  if (score < -MateStoreLimit) return -(UcciMateScore + plies);
  return std::clamp(CentipawnsFromScore(score), -UcciScoreLimit, UcciScoreLimit);
}
