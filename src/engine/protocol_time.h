#pragma once
// How long a protocol think may run, from what the GUI's go command says about the clock.
#include <cstdint>

#include "search/time_manager.h"

// Time the engine keeps back on every move for the answer to reach the GUI, unless the
// MoveOverhead option says otherwise (a loaded machine or a slow pipe needs more).
constexpr int64_t MoveOverheadMs = 100;
constexpr int64_t MaxMoveOverheadMs = 5000;

struct ClockInput {
  int64_t remaining = -1;  // ms left on the engine's clock; -1: not given
  int64_t increment = 0;   // ms added after each move
  int32_t movesToGo = 0;   // moves until the next time control; 0: not given
  int64_t moveTime = -1;   // a fixed time for this move; -1: not given
  int64_t overhead = MoveOverheadMs;  // ms kept back for the answer to reach the GUI (the MoveOverhead option)
};

struct TimePlan {
  bool timed = false;  // false: no clock limit (depth, nodes, infinite)
  int32_t soft = 0;    // TimeLimit: the think's budget
  int32_t hard = 0;    // the latest the think may run
};

// A game with an increment keeps this many increments on the clock (about a tenth of the
// usual base times); from there on a move spends little more than its increment.
constexpr int64_t ReserveIncrements = 12;

// The part of the clock the plan does not share out: ReserveIncrements increments, none
// when the GUI counts moves to the next refill.
int64_t ClockReserve(const ClockInput& clock);

// The budget: the clock above the reserve less the overhead, shared over the moves to go
// (twice the time manager's count when the clock is never refilled), plus the increment
// less the overhead. The hard limit is the budget times the hard factor, held to a quarter
// of that spare clock (or the budget) and always leaving the overhead and a twentieth of the
// clock. A fixed move time is both the budget and the limit.
TimePlan PlanThinkTime(const ClockInput& clock, const TimeManager& manager);
