// Time-table reader: any text, then the rules driven with clock values taken from the input's
// tail, so whatever a file holds, no deadline arithmetic overflows or traps.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "search/time_manager.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Takes 8 bytes from the end of the input as a number, or a fixed extreme when none are left.
int64_t Take(const uint8_t* data, size_t& size, int64_t fallback) {
  if (size < 8) return fallback;
  size -= 8;
  int64_t v;
  std::memcpy(&v, data + size, 8);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TimeManager tm;
  tm.LoadText(std::string_view(reinterpret_cast<const char*>(data), size));

  size_t rest = size;
  const int64_t start = Take(data, rest, INT64_MIN);
  const int64_t now = Take(data, rest, INT64_MAX);
  const int64_t numbers = Take(data, rest, -1);
  const int32_t remaining = int32_t(numbers), increment = int32_t(numbers >> 32);

  const int32_t budget = tm.Budget(remaining, increment);
  Require(budget >= 0);
  const int64_t hard = tm.HardDeadline(start, budget);
  const int64_t soft = start + (start > INT64_MAX - budget ? 0 : budget);

  tm.StartThink();
  // The best move holds over the iterations, so the easy-move test comes due.
  const uint32_t bestMove = uint32_t(numbers) & 0xFFFF;
  tm.IterationStart();
  tm.NewRootBest(1, int(remaining));
  tm.IterationDone(1, int(remaining), bestMove);
  for (int depth = 2; depth < 4; ++depth) {
    tm.IterationStart();
    if (depth == 3) tm.OnRootFailHigh();
    tm.NewRootBest(depth, depth == 2 ? INT32_MIN : INT32_MAX);
    tm.CurrentRootMoveIndex = depth - 2;
    tm.InSearch(now, soft, hard);
    tm.InSearch(now, INT64_MIN, INT64_MAX);
    tm.IterationDone(depth, int(increment), bestMove);
    if (tm.EasyMoveTestDue(start, now, soft)) tm.EasyMoveTestResult(depth == 3);
    tm.BetweenIterations(start, now, soft);
    tm.BetweenIterations(INT64_MAX, INT64_MIN, INT64_MAX);
  }
  return 0;
}
