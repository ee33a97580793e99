#include "common/perf_timer.h"

#include <chrono>

int64_t TimerFrequency = 1;

void TimerInit() {
  using Period = std::chrono::steady_clock::period;
  TimerFrequency = Period::den / Period::num;
}

void TimerNow(TimerStamp& stamp) {
  stamp = std::chrono::steady_clock::now().time_since_epoch().count();
}

double TimerElapsedMs(TimerStamp start, TimerStamp end) {
  return double(end - start) * 1000.0 / double(TimerFrequency);
}
