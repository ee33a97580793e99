#include "search/time_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/token_reader.h"

TimeManager Timing;

namespace {

// A float from the file that is no finite number would turn every deadline into nonsense.
bool FiniteFloat(TokenReader& in, float& field) {
  float value;
  if (!in.Float(value) || !std::isfinite(value)) return false;
  field = value;
  return true;
}

// Hostile clocks or factors must not overflow: times saturate instead.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SaturatingSub(int64_t a, int64_t b) {
  int64_t difference;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// elapsed >= allotted x fraction, in double so no product overflows.
bool Reached(int64_t elapsed, int64_t allotted, float fraction) {
  return double(elapsed) >= double(allotted) * double(fraction);
}

}  // namespace

bool TimeManager::Load(const std::string& path) {
  std::string text;
  if (!TokenReader::FromFile(path, text)) return false;
  return LoadText(text);
}

bool TimeManager::LoadText(std::string_view text) {
  // Each value goes straight into its field, so whatever came before a failure stays.
  TokenReader in(text);
  if (!in.Label() || !in.Int(MovesToGo)) return false;
  if (!in.Label() || !in.Int(EasyMoveOn) || !in.Int(EasyMoveMargin) || !FiniteFloat(in, EasyMoveFraction))
    return false;
  if (!in.Label() || !in.Int(NextIterationOn) || !FiniteFloat(in, NextIterationFraction)) return false;
  if (!in.Label() || !in.Int(ScoreDropOn) || !in.Int(ScoreDropMargin) || !FiniteFloat(in, HardFactor))
    return false;
  if (!in.Label() || !in.Int(FinishIterationOn)) return false;
  int32_t check[5];
  return ReadCheckBlock(in, check) && CheckBlockHolds(check);
}

int32_t TimeManager::Budget(int32_t remainingMs, int32_t incrementMs) const {
  const int64_t movesToGo = std::max<int32_t>(MovesToGo, 1);
  const int64_t budget = (int64_t(remainingMs) + int64_t(incrementMs) * movesToGo) / movesToGo;
  // A side that has overrun its clock gets no time rather than a negative think time.
  return int32_t(std::clamp<int64_t>(budget, 0, std::numeric_limits<int32_t>::max()));
}

int64_t TimeManager::HardDeadline(int64_t start, int32_t timeLimit) const {
  // Within +-2^62 the product converts to int64 without overflow; no real think comes near.
  constexpr double Limit = 4611686018427387904.0;
  double product = double(timeLimit) * double(HardFactor);
  if (std::isnan(product)) product = timeLimit;  // no factor at all: the hard deadline is the soft one
  const double extra = std::clamp(product, -Limit, Limit);
  return SaturatingAdd(start, int64_t(extra));
}

void TimeManager::StartThink() {
  ScoreDropped = 0;
  DroppedLastIteration = 0;
  RootFailHigh = 0;
  EasyMove = 0;
  EasyMoveTested = 0;
  SteadyIterations = 0;
  LastBestMove = 0;
  StopRequested = 0;
  LastIterationScore = 0;
  CurrentRootMoveIndex = 0;
}

void TimeManager::IterationStart() {
  ScoreDropped = 0;
  RootFailHigh = 0;
  StopRequested = 0;
}

void TimeManager::OnRootFailHigh() {
  RootFailHigh = 1;
  EasyMove = 0;
  StopRequested = 0;
}

void TimeManager::NewRootBest(int depth, int score) {
  if (!ScoreDropOn || depth < 2) return;
  if (int64_t(score) <= int64_t(LastIterationScore) - ScoreDropMargin) {
    ScoreDropped = 1;
    EasyMove = 0;
    StopRequested = 0;
  } else {
    ScoreDropped = 0;
  }
}

void TimeManager::IterationDone(int depth, int score, uint32_t bestMove) {
  LastIterationScore = score;
  bestMove &= 0xFFFF;
  SteadyIterations = bestMove && bestMove == LastBestMove ? SteadyIterations + 1 : 1;
  LastBestMove = bestMove;
  if (ScoreDropOn && depth > 1) {
    DroppedLastIteration = ScoreDropped;
    ScoreDropped = 0;
  }
}

bool TimeManager::EasyMoveTestDue(int64_t start, int64_t now, int64_t soft) const {
  // The root's keys say nothing about the second move (a move that fails low keeps the
  // window's bound), so the easy move is earned by a search of its own, run at most once.
  return EasyMoveOn && !EasyMoveTested && SteadyIterations >= EasyMoveSteadyIterations && !ScoreDropped &&
         !DroppedLastIteration && !RootFailHigh &&
         Reached(SaturatingSub(now, start), SaturatingSub(soft, start), EasyMoveFraction);
}

void TimeManager::EasyMoveTestResult(bool easy) {
  EasyMoveTested = 1;
  EasyMove = easy;
}

bool TimeManager::BetweenIterations(int64_t start, int64_t now, int64_t soft) {
  const int64_t elapsed = SaturatingSub(now, start);
  const int64_t allotted = SaturatingSub(soft, start);
  if (now >= soft && !DroppedLastIteration) {
    StopRequested = 1;
  } else if (EasyMoveOn && EasyMove && Reached(elapsed, allotted, EasyMoveFraction)) {
    StopRequested = 1;
  } else if (!NextIterationOn || DroppedLastIteration || RootFailHigh) {
    // A falling score or an unconfirmed new best deserves the next iteration.
  } else if (Reached(elapsed, allotted, NextIterationFraction)) {
    // The next iteration would not finish in the time left.
    StopRequested = 1;
  }
  return StopRequested;
}

bool TimeManager::InSearch(int64_t now, int64_t soft, int64_t hard) const {
  if (now >= hard) return true;
  if (now < soft) return false;
  if (ScoreDropped || DroppedLastIteration) return false;
  if (!FinishIterationOn) return true;
  // Past the soft deadline: give up an iteration whose first move is unfinished, but let one
  // that has its first answer try the other moves until the hard deadline.
  return CurrentRootMoveIndex == 0;
}
