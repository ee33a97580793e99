#pragma once
// High-resolution timer in milliseconds.
#include <cstdint>

using TimerStamp = int64_t;

extern int64_t TimerFrequency;  // counts per second, set by TimerInit

void TimerInit();
void TimerNow(TimerStamp& stamp);
double TimerElapsedMs(TimerStamp start, TimerStamp end);
