#include "search/time_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// A think that starts at 1000 ms with a 1000 ms budget: soft 2000, hard 4000. The clock is
// just the numbers handed in. Fractions are exact in binary so thresholds are exact too.
class TimeRulesTest : public ::testing::Test {
 protected:
  static constexpr int64_t Start = 1000, Soft = 2000, Hard = 4000;

  void SetUp() override {
    tm.MovesToGo = 30;
    tm.EasyMoveOn = 0;
    tm.EasyMoveMargin = 150;
    tm.EasyMoveFraction = 0.25f;
    tm.NextIterationOn = 0;
    tm.NextIterationFraction = 0.5f;
    tm.ScoreDropOn = 0;
    tm.ScoreDropMargin = 50;
    tm.HardFactor = 3.0f;
    tm.FinishIterationOn = 0;
    tm.StartThink();
  }

  void Iteration(int depth, int score, uint32_t bestMove = 0x1234) {
    tm.IterationStart();
    tm.NewRootBest(depth, score);
    tm.IterationDone(depth, score, bestMove);
  }

  // Iterations 1 to `depth`, all ending with the same move and score.
  void SteadyIterations(int depth, int score) {
    for (int d = 1; d <= depth; ++d) Iteration(d, score);
  }

  // The easy-move test ran with this verdict.
  void EasyMoveTested(bool easy) {
    ASSERT_TRUE(tm.EasyMoveTestDue(Start, Start + 500, Soft));
    tm.EasyMoveTestResult(easy);
  }

  TimeManager tm;
};

// The easy move is a verdict of its own search, asked for once the best move has held for
// a few iterations and a stop for it would come now; nothing else sets it.
TEST_F(TimeRulesTest, EasyMoveTestIsDueOnlyForASteadyBestMoveAtItsFraction) {
  tm.EasyMoveOn = 1;
  SteadyIterations(EasyMoveSteadyIterations - 1, 400);
  EXPECT_FALSE(tm.EasyMoveTestDue(Start, Start + 500, Soft)) << "the move has not held long enough";
  Iteration(EasyMoveSteadyIterations, 400);
  EXPECT_FALSE(tm.EasyMove) << "no iteration decides it on its own";
  EXPECT_FALSE(tm.EasyMoveTestDue(Start, Start + 249, Soft)) << "before the fraction";
  EXPECT_TRUE(tm.EasyMoveTestDue(Start, Start + 250, Soft));

  // A new best move starts the count again.
  Iteration(EasyMoveSteadyIterations + 1, 400, 0x4321);
  EXPECT_FALSE(tm.EasyMoveTestDue(Start, Start + 500, Soft));

  // A root fail-high or a falling score in the last iteration: no test.
  tm.StartThink();
  SteadyIterations(EasyMoveSteadyIterations, 400);
  tm.OnRootFailHigh();
  EXPECT_FALSE(tm.EasyMoveTestDue(Start, Start + 500, Soft));
  tm.StartThink();
  tm.ScoreDropOn = 1;
  SteadyIterations(EasyMoveSteadyIterations, 400);
  Iteration(EasyMoveSteadyIterations + 1, 300);
  EXPECT_TRUE(tm.DroppedLastIteration);
  EXPECT_FALSE(tm.EasyMoveTestDue(Start, Start + 500, Soft));

  // Rule off, or already tested in this think.
  tm.StartThink();
  SteadyIterations(EasyMoveSteadyIterations, 400);
  tm.EasyMoveOn = 0;
  EXPECT_FALSE(tm.EasyMoveTestDue(Start, Start + 500, Soft));
  tm.EasyMoveOn = 1;
  tm.EasyMoveTestResult(false);
  EXPECT_FALSE(tm.EasyMoveTestDue(Start, Start + 500, Soft));
}

TEST_F(TimeRulesTest, EasyMoveStopsOnceElapsedReachesItsFraction) {
  tm.EasyMoveOn = 1;
  SteadyIterations(EasyMoveSteadyIterations, 400);
  EXPECT_FALSE(tm.BetweenIterations(Start, Start + 500, Soft)) << "untested";
  EasyMoveTested(true);
  EXPECT_FALSE(tm.BetweenIterations(Start, Start + 249, Soft));
  EXPECT_TRUE(tm.BetweenIterations(Start, Start + 250, Soft));
  EXPECT_TRUE(tm.StopRequested);

  tm.IterationStart();
  tm.EasyMoveOn = 0;
  EXPECT_FALSE(tm.BetweenIterations(Start, Start + 250, Soft)) << "the rule is off";

  tm.StartThink();
  tm.EasyMoveOn = 1;
  SteadyIterations(EasyMoveSteadyIterations, 400);
  EasyMoveTested(false);
  EXPECT_FALSE(tm.BetweenIterations(Start, Start + 500, Soft)) << "another move came within the margin";
}

TEST_F(TimeRulesTest, RootFailHighCancelsEasyMove) {
  tm.EasyMoveOn = 1;
  SteadyIterations(EasyMoveSteadyIterations, 400);
  EasyMoveTested(true);
  tm.IterationStart();
  tm.OnRootFailHigh();
  EXPECT_TRUE(tm.RootFailHigh);
  EXPECT_FALSE(tm.EasyMove);
  EXPECT_FALSE(tm.BetweenIterations(Start, Start + 900, Soft));
}

TEST_F(TimeRulesTest, NextIterationStartsOnlyBeforeItsFraction) {
  tm.NextIterationOn = 1;
  Iteration(1, 0);
  Iteration(2, 0);
  EXPECT_FALSE(tm.BetweenIterations(Start, Start + 499, Soft));
  EXPECT_TRUE(tm.BetweenIterations(Start, Start + 500, Soft));

  // An unconfirmed new best at the root earns the next iteration, up to the soft deadline.
  tm.IterationStart();
  tm.OnRootFailHigh();
  EXPECT_FALSE(tm.BetweenIterations(Start, Start + 999, Soft));
  EXPECT_TRUE(tm.BetweenIterations(Start, Soft, Soft));

  tm.IterationStart();
  tm.NextIterationOn = 0;
  EXPECT_FALSE(tm.BetweenIterations(Start, Start + 999, Soft));
  EXPECT_TRUE(tm.BetweenIterations(Start, Soft, Soft));
}

TEST_F(TimeRulesTest, ScoreDropOfTheMarginRunsToTheHardDeadline) {
  tm.ScoreDropOn = 1;
  tm.NextIterationOn = 1;
  tm.EasyMoveOn = 1;
  SteadyIterations(EasyMoveSteadyIterations, 100);
  EasyMoveTested(true);

  // One short of the margin is no drop.
  tm.IterationStart();
  tm.NewRootBest(5, 51);
  EXPECT_FALSE(tm.ScoreDropped);
  EXPECT_TRUE(tm.InSearch(Soft, Soft, Hard));

  tm.NewRootBest(5, 50);
  EXPECT_TRUE(tm.ScoreDropped);
  EXPECT_FALSE(tm.EasyMove);
  EXPECT_FALSE(tm.InSearch(Soft, Soft, Hard));
  EXPECT_FALSE(tm.InSearch(Hard - 1, Soft, Hard));
  EXPECT_TRUE(tm.InSearch(Hard, Soft, Hard));
  tm.IterationDone(5, 50, 0x1234);
  EXPECT_TRUE(tm.DroppedLastIteration);
  EXPECT_FALSE(tm.ScoreDropped);

  // The next iteration starts even past the soft deadline and runs on to the hard one.
  EXPECT_FALSE(tm.BetweenIterations(Start, Soft + 500, Soft));
  tm.IterationStart();
  tm.NewRootBest(6, 60);
  EXPECT_FALSE(tm.ScoreDropped);
  EXPECT_FALSE(tm.InSearch(Hard - 1, Soft, Hard));
  EXPECT_TRUE(tm.InSearch(Hard, Soft, Hard));
  tm.IterationDone(6, 60, 0x1234);

  // A quiet iteration ends the grace.
  EXPECT_FALSE(tm.DroppedLastIteration);
  EXPECT_TRUE(tm.BetweenIterations(Start, Soft, Soft));
}

TEST_F(TimeRulesTest, ScoreDropIgnoredWhenOffOrAtIterationOne) {
  Iteration(1, 100);
  Iteration(2, 100);
  tm.NewRootBest(3, -500);
  EXPECT_FALSE(tm.ScoreDropped) << "the rule is off";
  tm.ScoreDropOn = 1;
  tm.NewRootBest(1, -500);
  EXPECT_FALSE(tm.ScoreDropped);
  // A later root move that recovers clears the drop.
  tm.NewRootBest(3, -500);
  EXPECT_TRUE(tm.ScoreDropped);
  tm.NewRootBest(3, 90);
  EXPECT_FALSE(tm.ScoreDropped);
}

TEST_F(TimeRulesTest, InSearchStopsByTheDeadlinesAndTheRootMove) {
  struct Case {
    int finishOn;
    int rootMove;
    int64_t now;
    bool stop;
  } cases[] = {
      {0, 0, Soft - 1, false}, {0, 0, Soft, true},     {0, 3, Soft, true},
      {1, 0, Soft - 1, false}, {1, 0, Soft, true},     {1, 1, Soft, false},
      {1, 1, Hard - 1, false}, {1, 1, Hard, true},     {1, 0, Hard + 100000, true},
  };
  for (const Case& c : cases) {
    tm.FinishIterationOn = c.finishOn;
    tm.CurrentRootMoveIndex = c.rootMove;
    EXPECT_EQ(tm.InSearch(c.now, Soft, Hard), c.stop)
        << "finish " << c.finishOn << " root move " << c.rootMove << " at " << c.now;
  }
}

TEST_F(TimeRulesTest, StartThinkClearsEveryPerThinkValue) {
  tm.ScoreDropped = tm.DroppedLastIteration = tm.RootFailHigh = tm.EasyMove = tm.StopRequested = 1;
  tm.EasyMoveTested = 1;
  tm.LastIterationScore = 77;
  tm.CurrentRootMoveIndex = 5;
  tm.SteadyIterations = 9;
  tm.LastBestMove = 0x1234;
  tm.StartThink();
  EXPECT_FALSE(tm.ScoreDropped || tm.DroppedLastIteration || tm.RootFailHigh || tm.EasyMove ||
               tm.StopRequested || tm.EasyMoveTested);
  EXPECT_EQ(tm.LastIterationScore, 0);
  EXPECT_EQ(tm.CurrentRootMoveIndex, 0);
  EXPECT_EQ(tm.SteadyIterations, 0);
  EXPECT_EQ(tm.LastBestMove, 0u);
}

TEST_F(TimeRulesTest, HardDeadlineIsTruncatedAndSaturates) {
  EXPECT_EQ(tm.HardDeadline(Start, 1000), Hard);
  tm.HardFactor = 2.5f;
  EXPECT_EQ(tm.HardDeadline(0, 333), 832);
  EXPECT_EQ(tm.HardDeadline(0, 0), 0);
  tm.HardFactor = 3.4e38f;
  const int64_t max = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(tm.HardDeadline(max - 5, std::numeric_limits<int32_t>::max()), max);
  EXPECT_GT(tm.HardDeadline(0, std::numeric_limits<int32_t>::max()), 0);
}

TEST(TimeBudget, DividesTheClockByMovesToGo) {
  struct Case {
    int32_t movesToGo, remaining, increment, budget;
  } cases[] = {
      {30, 120000, 2000, 6000},  // 120 s + 2 s: a twentieth of the game at the start
      {30, 10000, 100, 433},
      {30, 0, 1000, 1000},       // no time left: the increment alone
      {1, 5000, 0, 5000},
      {0, 5000, 300, 5300},      // moves to go below 1 counts as 1
      {-3, 5000, 300, 5300},
      {30, -60000, 1000, 0},     // an overrun clock gives no time, never a negative one
      {30, INT32_MAX, INT32_MAX, INT32_MAX},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
      {30, INT32_MIN, INT32_MIN, 0},
  };
  for (const Case& c : cases) {
    TimeManager tm;
    tm.MovesToGo = c.movesToGo;
    EXPECT_EQ(tm.Budget(c.remaining, c.increment), c.budget)
        << c.movesToGo << " moves, " << c.remaining << " ms + " << c.increment;
  }
}

constexpr const char* GoodTable =
    "MovesToGo 25\n"
    "EasyMove 1 120 0.25\n"
    "NextIteration 1 0.5\n"
    "ScoreDrop 1 40 2.5\n"
    "FinishIteration 1\n"
    "333 444 555 666 777\n";

TEST(TimeTable, ReadsEveryValueInFileOrder) {
  TimeManager tm;
  ASSERT_TRUE(tm.LoadText(GoodTable));
  EXPECT_EQ(tm.MovesToGo, 25);
  EXPECT_EQ(tm.EasyMoveOn, 1);
  EXPECT_EQ(tm.EasyMoveMargin, 120);
  EXPECT_EQ(tm.EasyMoveFraction, 0.25f);
  EXPECT_EQ(tm.NextIterationOn, 1);
  EXPECT_EQ(tm.NextIterationFraction, 0.5f);
  EXPECT_EQ(tm.ScoreDropOn, 1);
  EXPECT_EQ(tm.ScoreDropMargin, 40);
  EXPECT_EQ(tm.HardFactor, 2.5f);
  EXPECT_EQ(tm.FinishIterationOn, 1);
}

TEST(TimeTable, RefusesDamagedFilesKeepingWhatWasRead) {
  const char* const head = "MovesToGo 25\nEasyMove 1 120 0.25\nNextIteration 1 0.5\nScoreDrop 1 40";
  struct Case {
    const char* what;
    const char* tail;  // after the score-drop margin
    float hardFactor;  // 7 when the file never supplied one
  } cases[] = {
      {"wrong check value", " 2.5\nFinishIteration 1\n333 444 555 666 778\n", 2.5f},
      {"check line cut short", " 2.5\nFinishIteration 1\n333 444 555\n", 2.5f},
      {"file ends in line 4", "\n", 7.0f},
      {"hard factor not a number", " nan\nFinishIteration 1\n333 444 555 666 777\n", 7.0f},
      {"hard factor infinite", " inf\nFinishIteration 1\n333 444 555 666 777\n", 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TimeManager tm;
    tm.HardFactor = 7.0f;
    EXPECT_FALSE(tm.LoadText(std::string(head) + c.tail));
    EXPECT_EQ(tm.MovesToGo, 25);
    EXPECT_EQ(tm.NextIterationFraction, 0.5f);
    EXPECT_EQ(tm.ScoreDropMargin, 40);
    EXPECT_EQ(tm.HardFactor, c.hardFactor);
  }

  TimeManager tm;
  EXPECT_FALSE(tm.LoadText(""));
  EXPECT_FALSE(tm.LoadText("MovesToGo x\n"));
  EXPECT_FALSE(tm.Load("/nonexistent/TimeManagement.txt"));
  EXPECT_EQ(tm.MovesToGo, 0);
}

// The shipped table: valid, and never lets a think run past what the clock can give.
TEST(TimeTable, ShippedTableSuitsTheGameClock) {
  TimeManager tm;
  ASSERT_TRUE(tm.Load(JB_DATA "/TimeManagement.txt"));
  EXPECT_GE(tm.MovesToGo, 20);
  EXPECT_GE(tm.HardFactor, 1.0f);
  EXPECT_LE(tm.HardFactor, 3.0f);
  for (float fraction : {tm.EasyMoveFraction, tm.NextIterationFraction}) {
    EXPECT_GT(fraction, 0.0f);
    EXPECT_LT(fraction, 1.0f);
  }
  // 120 s + 2 s at the start of a game: the longest think is a small share of the clock.
  const int32_t budget = tm.Budget(120000, 2000);
  EXPECT_LT(tm.HardDeadline(0, budget), 120000 / 4);
}

}  // namespace
