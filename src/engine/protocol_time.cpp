#include "engine/protocol_time.h"

#include <algorithm>
#include <cmath>

namespace {
int32_t ToMs(int64_t v) { return int32_t(std::clamp<int64_t>(v, 1, INT32_MAX)); }
}  // namespace

int64_t ClockReserve(const ClockInput& clock) {
  if (clock.movesToGo > 0) return 0;  // the clock is refilled after those moves
  return std::clamp<int64_t>(clock.increment, 0, int64_t(1) << 40) * ReserveIncrements;
}

TimePlan PlanThinkTime(const ClockInput& clock, const TimeManager& manager) {
  TimePlan plan;
  const int64_t overhead = std::clamp<int64_t>(clock.overhead, 0, MaxMoveOverheadMs);
  if (clock.moveTime >= 0) {
    plan.timed = true;
    plan.soft = plan.hard = ToMs(clock.moveTime - overhead);
    return plan;
  }
  if (clock.remaining < 0) return plan;
  plan.timed = true;
  const int64_t increment = std::clamp<int64_t>(clock.increment, 0, int64_t(1) << 40);
  const int64_t fileMovesToGo = std::max<int32_t>(manager.MovesToGo, 1);
  // A clock that is never refilled is spread over more moves: the game may run long.
  const int64_t movesToGo = clock.movesToGo > 0 ? clock.movesToGo
                            : increment > 0     ? fileMovesToGo
                                                : 2 * fileMovesToGo;
  // The clock above the reserve is shared out; each move may also spend its increment, less
  // the time the answer takes to reach the GUI. At the reserve, the increment is all there is.
  const int64_t spare = std::max<int64_t>(clock.remaining - ClockReserve(clock) - overhead, 0);
  const int64_t perMove = increment - overhead;
  const int64_t budget = std::max<int64_t>(spare / movesToGo + perMove, 0);
  const double factor = std::isfinite(manager.HardFactor) && manager.HardFactor >= 1 ? manager.HardFactor : 1.0;
  // A think that overruns its budget may take a quarter of the spare time (all of the budget
  // when the last moves before a refill need more), and never runs past the overhead and a
  // twentieth of the clock.
  const int64_t spareShare = std::max<int64_t>(spare / 4 + perMove, budget);
  const int64_t available = clock.remaining - overhead - clock.remaining / 20;
  const int64_t hard = std::min({int64_t(double(budget) * factor), spareShare, available});
  plan.hard = ToMs(hard);
  plan.soft = ToMs(std::min<int64_t>(budget, plan.hard));
  return plan;
}
