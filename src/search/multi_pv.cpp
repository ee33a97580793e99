#include "search/multi_pv.h"

#include <algorithm>
#include <mutex>

#include "rules/makemove.h"
#include "search/think_options.h"
#include "search/think_report.h"

Relaxed<uint8_t> MultiPvCount = 1;

namespace {

MultiPvLine Lines[MaxMultiPv];
int LineCount = 0;
// The copy CopyMultiPvLines reads, under its lock; a fixed array, as a think allocates nothing.
std::mutex LinesMutex;
MultiPvLine Shared[MaxMultiPv];
int SharedCount = 0;

bool FirstMoveTaken(const MultiPvLine* lines, int count, MoveSlot move) {
  for (int k = 0; k < count; ++k)
    if (lines[k].line.count > 0 && SameMove(lines[k].line.moves[0], move)) return true;
  return false;
}

// The best root move not led by one of `found`, at full width; false when the think was
// stopped before it finished (what it found then is not believed).
bool SearchNextLine(int depth, const MultiPvLine* found, int foundCount, MultiPvLine& out) {
  const bool inCheck = InCheck();
  int32_t alpha = -MateValue;
  const int32_t beta = MateValue;
  int32_t best = -MateValue;
  bool any = false;
  PvTable[1].count = 0;
  for (int i = 0; i < RootCount; ++i) {
    const MoveSlot m = RootList[i].move;
    if (FirstMoveTaken(found, foundCount, m) || MakeMove(m)) continue;
    const int32_t newDepth = inCheck ? depth : depth - 1;
    int32_t v;
    if (ThinkOpt.UsePVS && best > -WinValue) {
      v = -AlphaBeta(1, newDepth, -alpha - 1, -alpha, CutNode);
      if (alpha < v && v < beta) v = -AlphaBeta(1, newDepth, -beta, -alpha, PvNode);
    } else {
      v = -AlphaBeta(1, newDepth, -beta, -alpha, PvNode);
    }
    UnmakeMove();
    if (Stopping()) return false;
    if (!any || v > best) {
      best = v;
      any = true;
      if (v > alpha) alpha = v;
      UpdatePv(0, m, i);
      out.line = PvTable[0];
      out.score = v;
      out.depth = depth;
    }
  }
  return any;
}

}  // namespace

int MultiPvLineCount() { return LineCount; }
const MultiPvLine& MultiPvLineAt(int index) { return Lines[std::clamp(index, 0, MaxMultiPv - 1)]; }

std::vector<MultiPvLine> CopyMultiPvLines() {
  std::lock_guard<std::mutex> lock(LinesMutex);
  return std::vector<MultiPvLine>(Shared, Shared + SharedCount);
}

void ClearMultiPvLines() {
  LineCount = 0;
  std::lock_guard<std::mutex> lock(LinesMutex);
  SharedCount = 0;
}

void SearchOtherLines(int depth, int32_t bestScore) {
  const int wanted = std::min<int>(std::clamp<int>(MultiPvCount, 1, MaxMultiPv), RootCount);
  if (PvTable[0].count == 0) return;
  if (wanted < 2) {
    // Nothing to search: the best line is only kept for the copy.
    std::lock_guard<std::mutex> lock(LinesMutex);
    Shared[0] = {PvTable[0], bestScore, depth};
    SharedCount = 1;
    return;
  }
  const PvLine best = PvTable[0];
  MultiPvLine fresh[MaxMultiPv];
  fresh[0] = {best, bestScore, depth};
  int count = 1;
  while (count < wanted && SearchNextLine(depth, fresh, count, fresh[count])) ++count;
  PvTable[0] = best;
  // A stop cuts the iteration short: the lines it did not reach keep their last depth's
  // finding, unless a new line already starts with the same move.
  for (int k = 0; k < LineCount && count < wanted; ++k)
    if (!FirstMoveTaken(fresh, count, Lines[k].line.moves[0])) fresh[count++] = Lines[k];
  // Deeper lines first, then higher scores; a stable insertion sort (std::stable_sort may allocate).
  auto before = [](const MultiPvLine& a, const MultiPvLine& b) {
    return a.depth > b.depth || (a.depth == b.depth && a.score > b.score);
  };
  for (int k = 2; k < count; ++k)
    for (int j = k; j > 1 && before(fresh[j], fresh[j - 1]); --j) std::swap(fresh[j], fresh[j - 1]);
  std::copy(fresh, fresh + count, Lines);
  LineCount = count;
  std::lock_guard<std::mutex> lock(LinesMutex);
  std::copy(Lines, Lines + count, Shared);
  SharedCount = count;
}
