// The search allocates nothing: every table it uses is made at start-up. Counted by
// replacing the global allocator in this test program.
#include <atomic>
#include <cstdlib>
#include <new>

#include "search/multi_pv.h"
#include "search_fixture.h"

namespace {
std::atomic<long> Allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST_F(SearchTest, AThinkAllocatesNothing) {
  const char* positions[] = {
      "r1bakab1r/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1CN1C4/9/R1BAKABNR w",
      "3akc3/4a4/4b4/9/2r1C1R2/9/9/4c4/4A4/3AK4 w",
      "3aka3/9/9/4p4/9/4C4/9/9/9/3K5 b",  // in check
  };
  int reports = 0;
  // A notifier that copies nothing, as a host's would be.
  SetThinkNotifier([&reports](int, int, const ThinkReport&) { ++reports; });
  ThinkOpt.ShowThinking = 1;
  // With several lines too: the extra root searches use the same tables.
  for (const uint8_t lines : {1, 3}) {
    MultiPvCount = lines;
    for (const char* fen : positions) {
      Load(fen);
      const long before = Allocations.load();
      Think(7);
      EXPECT_EQ(Allocations.load() - before, 0) << fen << ", " << int(lines) << " lines";
    }
  }
  MultiPvCount = 1;
  EXPECT_GT(reports, 0);
}

}  // namespace
