// The protocols' clock plan over whole games: a clock played move after move by the plan,
// each think using all of its budget (or, at worst, all of its hard limit) and the answer
// taking all of the overhead to reach the GUI.
#include <algorithm>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/protocol_time.h"

namespace {

struct GameClockCase {
  const char* name;
  int64_t base, increment;
  int32_t controlMoves;  // a GUI that counts moves to a refill of the base time; 0: none
  // Lowest clock at the start of a think allowed in a game of GameMoves moves, when every
  // think runs to its budget and when every one runs to its hard limit.
  int64_t budgetFloor, hardFloor;
};
void PrintTo(const GameClockCase& c, std::ostream* os) { *os << c.name; }

constexpr int GameMoves = 100;  // a long game, per side

// With an increment the clock keeps its reserve (a tenth of the base or more) whatever the
// thinks do. A clock that is never refilled keeps a tenth when the thinks keep to their
// budgets, and stays above zero even when every one runs to its hard limit.
const GameClockCase GameClockCases[] = {
    {"OneMinutePlusOne", 60000, 1000, 0, 12000, 12000},
    {"TwoMinutesPlusOne", 120000, 1000, 0, 12000, 12000},
    {"TenSecondsPlusATenth", 10000, 100, 0, 1200, 1200},
    {"TwoMinutesSuddenDeath", 120000, 0, 0, 0, 0},
    {"FortyMovesInTwoMinutes", 120000, 0, 40, 0, 0},
};

TimeManager ShippedManager() {
  TimeManager m;
  EXPECT_TRUE(m.Load(JB_DATA "/TimeManagement.txt"));
  return m;
}

struct Played {
  int64_t lowest;         // lowest clock at the start of a think
  int64_t lowestAfter80;  // the same over the first 80 moves
  int64_t lowestEver;     // lowest clock at any time, the moment an answer arrives included
};

Played Play(const GameClockCase& c, bool hardLimits, const TimeManager& manager) {
  Played p{c.base, c.base, c.base};
  int64_t clock = c.base;
  for (int move = 0; move < GameMoves; ++move) {
    ClockInput in;
    in.remaining = clock;
    in.increment = c.increment;
    if (c.controlMoves) in.movesToGo = c.controlMoves - move % c.controlMoves;
    const TimePlan plan = PlanThinkTime(in, manager);
    EXPECT_TRUE(plan.timed);
    EXPECT_GE(plan.soft, 1);
    EXPECT_LE(plan.soft, plan.hard);
    if (clock > in.overhead) EXPECT_LE(plan.hard, clock - in.overhead) << "move " << move;
    p.lowest = std::min(p.lowest, clock);
    if (move < 80) p.lowestAfter80 = std::min(p.lowestAfter80, clock);
    clock -= (hardLimits ? plan.hard : plan.soft) + in.overhead;
    p.lowestEver = std::min(p.lowestEver, clock);
    clock += c.increment;
    if (c.controlMoves && (move + 1) % c.controlMoves == 0) clock += c.base;
  }
  return p;
}

class GameClockTest : public ::testing::TestWithParam<GameClockCase> {};

TEST_P(GameClockTest, KeepsTheReserveThroughAGame) {
  const GameClockCase& c = GetParam();
  const TimeManager manager = ShippedManager();
  ClockInput start;
  start.remaining = c.base;
  start.increment = c.increment;
  start.movesToGo = c.controlMoves;
  EXPECT_LE(ClockReserve(start), std::max(c.budgetFloor, c.hardFloor));

  const Played budgets = Play(c, false, manager);
  EXPECT_GE(budgets.lowest, c.budgetFloor);
  EXPECT_GE(budgets.lowestEver, 0);
  if (!c.controlMoves) EXPECT_GE(budgets.lowestAfter80, c.base / 10) << "a tenth of the base in a normal game";

  const Played hard = Play(c, true, manager);
  EXPECT_GE(hard.lowest, c.hardFloor);
  EXPECT_GE(hard.lowestEver, 0);
}

INSTANTIATE_TEST_SUITE_P(Clocks, GameClockTest, ::testing::ValuesIn(GameClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first think of a game still gets a fair share: the reserve is not taken up front.
TEST(ClockPlan, TheOpeningThinkGetsAShareOfTheClock) {
  const TimeManager manager = ShippedManager();
  for (const GameClockCase& c : GameClockCases) {
    ClockInput in;
    in.remaining = c.base;
    in.increment = c.increment;
    const TimePlan plan = PlanThinkTime(in, manager);
    EXPECT_GE(plan.soft, c.base / (4 * manager.MovesToGo)) << c.name;
    EXPECT_LE(plan.hard, c.base / 4) << c.name;
  }
}

}  // namespace
