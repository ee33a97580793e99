// The computer's think time in the window: the time table's budget while the clock is healthy,
// held to what the clock can spare near its end, so that the computer never overruns a
// clock with an increment.
#include <gtest/gtest.h>

#include <climits>

#include "app/game_clock.h"
#include "engine/protocol_time.h"
#include "search/time_manager.h"

namespace {

TimeManager Table() {
  TimeManager tm;
  tm.MovesToGo = 20;
  tm.HardFactor = 2.5f;
  return tm;
}

}  // namespace

TEST(WindowThinkTime, TheTimeTablesBudgetHoldsUntilTheClockNearsItsReserve) {
  struct Case {
    const char* name;
    int32_t remaining, increment;
    int32_t soft, hard;
  };
  const Case cases[] = {
      // remaining / 20 + increment, and 2.5 times that: the table's own budget.
      {"120 s + 2 s at the start", 120000, 2000, 8000, 20000},
      {"10 s + 0.1 s at the start", 10000, 100, 600, 1500},
      {"no increment", 60000, 0, 3000, 7500},
      // Above the reserve of 12 increments the hard limit keeps it: 30 s - 24 s + 2 s - 0.1 s.
      {"30 s left at 2 s a move", 30000, 2000, 3500, 7900},
      // At or below the reserve a move spends its increment less the overhead, and no more.
      {"at the reserve", 24000, 2000, 1900, 1900},
      {"below the reserve", 5000, 2000, 1900, 1900},
      {"a clock already overrun (taken over from the player)", -3000, 2000, 1850, 1900},
      {"an increment below the overhead, above the reserve", 1000, 50, 100, 250},
      {"an increment below the overhead, at the reserve", 600, 50, 1, 1},
      {"no increment, almost no time", 100, 0, 1, 1},
      {"the largest clock", INT32_MAX, INT32_MAX, INT32_MAX - 100, INT32_MAX - 100},
      {"the most overrun clock", INT32_MIN, 0, 1, 1},
  };
  const TimeManager tm = Table();
  for (const Case& c : cases) {
    const WindowThinkTime plan = PlanWindowThinkTime(c.remaining, c.increment, tm);
    EXPECT_EQ(plan.soft, c.soft) << c.name;
    EXPECT_EQ(plan.hard, c.hard) << c.name;
  }
  // The time table still means what it says: while the clock is well above its reserve the
  // budget is the table's, whatever the table.
  for (int32_t movesToGo : {10, 20, 30}) {
    TimeManager other = Table();
    other.MovesToGo = movesToGo;
    const WindowThinkTime plan = PlanWindowThinkTime(600000, 1000, other);
    EXPECT_EQ(plan.soft, other.Budget(600000, 1000)) << movesToGo;
    EXPECT_EQ(plan.hard, other.HardDeadline(0, plan.soft)) << movesToGo;
  }
}

TEST(WindowThinkTime, AComputerThatThinksToEveryHardLimitNeverOverrunsAnIncrementClock) {
  struct Control {
    int32_t init, increment;
  };
  const Control controls[] = {{120000, 2000}, {10000, 100}, {60000, 1000}, {3000, 2000}, {1000, 200}};
  const TimeManager tm = Table();
  for (const Control& control : controls) {
    // Every think runs to its hard limit, and its move takes up to the overhead to reach the board.
    for (int32_t late : {0, int32_t(MoveOverheadMs) / 2, int32_t(MoveOverheadMs) - 1}) {
      int64_t remaining = control.init;
      for (int move = 0; move < 300; ++move) {
        const WindowThinkTime plan = PlanWindowThinkTime(int32_t(remaining), control.increment, tm);
        ASSERT_LE(plan.soft, plan.hard);
        remaining += control.increment - (plan.hard + late);
        ASSERT_GE(remaining, 0) << control.init << " + " << control.increment << ", " << late << " ms late, move "
                                << move;
      }
    }
  }
}
