#pragma once
// How long the engine thinks on a move and when a running think stops: a budget from the
// clock, then soft and hard deadlines with the easy-move, score-drop, next-iteration and
// finish-iteration rules. Parameters come from "TimeManagement.txt". Times are in ms on one
// clock; the callers pass "now" so the rules can be driven by a fake clock.
#include <cstdint>
#include <string>
#include <string_view>

// Iterations in a row a best move must last before it may be tested for an easy move.
constexpr int32_t EasyMoveSteadyIterations = 4;

struct TimeManager {
  // From the file, in file order.
  int32_t MovesToGo = 0;
  int32_t EasyMoveOn = 0;
  int32_t EasyMoveMargin = 0;
  float EasyMoveFraction = 0;
  int32_t NextIterationOn = 0;
  float NextIterationFraction = 0;
  int32_t ScoreDropOn = 0;
  int32_t ScoreDropMargin = 0;
  float HardFactor = 0;
  int32_t FinishIterationOn = 0;

  // Per think.
  int32_t CurrentRootMoveIndex = 0;  // written by SearchRoot
  int32_t LastIterationScore = 0;
  uint8_t ScoreDropped = 0;
  uint8_t DroppedLastIteration = 0;
  uint8_t RootFailHigh = 0;
  uint8_t EasyMove = 0;          // the root's best move was tested and stands out
  uint8_t EasyMoveTested = 0;    // the test ran in this think (once is enough)
  int32_t SteadyIterations = 0;  // iterations in a row that ended with the same best move
  uint32_t LastBestMove = 0;
  uint8_t StopRequested = 0;

  // True when the check line reads 333 444 555 666 777. Values read before a failure stay.
  bool Load(const std::string& path);
  bool LoadText(std::string_view text);

  // (remaining + increment x moves to go) / moves to go; moves to go below 1 counts as 1.
  int32_t Budget(int32_t remainingMs, int32_t incrementMs) const;
  // start + TimeLimit x hard factor, truncated.
  int64_t HardDeadline(int64_t start, int32_t timeLimit) const;

  // Clears every per-think flag (before the first iteration).
  void StartThink();
  void IterationStart();
  void OnRootFailHigh();
  void NewRootBest(int depth, int score);
  // bestMove: the move iteration `depth` ended with.
  void IterationDone(int depth, int score, uint32_t bestMove);
  // Whether to test now that no other root move comes within the easy-move margin of the
  // best: the rule is on, the best move has held for a few iterations, the score is steady
  // and a stop for an easy move would come now.
  bool EasyMoveTestDue(int64_t start, int64_t now, int64_t soft) const;
  void EasyMoveTestResult(bool easy);
  bool BetweenIterations(int64_t start, int64_t now, int64_t soft);
  bool InSearch(int64_t now, int64_t soft, int64_t hard) const;
};

extern TimeManager Timing;
