#include "engine/protocol_time.h"

#include <algorithm>
#include <cmath>

namespace {
int32_t ToMs(int64_t v) { return int32_t(std::clamp<int64_t>(v, 1, INT32_MAX)); }
}  // namespace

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
  const int64_t movesToGo = clock.movesToGo > 0 ? clock.movesToGo : std::max<int32_t>(manager.MovesToGo, 1);
  const int64_t increment = std::max<int64_t>(clock.increment, 0);
  const int64_t budget = (clock.remaining + increment * movesToGo) / movesToGo;
  const int64_t available = clock.remaining - overhead - clock.remaining / 20;
  const double factor = std::isfinite(manager.HardFactor) && manager.HardFactor >= 1 ? manager.HardFactor : 1.0;
  const int64_t hard = std::min<int64_t>(int64_t(double(budget) * factor), available);
  plan.hard = ToMs(hard);
  plan.soft = ToMs(std::min<int64_t>(budget, plan.hard));
  return plan;
}
