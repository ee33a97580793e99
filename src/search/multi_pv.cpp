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
// Guards the lines against CopyMultiPvLines; the think thread alone writes them.
std::mutex LinesMutex;
std::vector<MultiPvLine> Shared;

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
  return Shared;
}

void ClearMultiPvLines() {
  LineCount = 0;
  std::lock_guard<std::mutex> lock(LinesMutex);
  Shared.clear();
}

void SearchOtherLines(int depth, int32_t bestScore) {
  const int wanted = std::min<int>(std::clamp<int>(MultiPvCount, 1, MaxMultiPv), RootCount);
  if (PvTable[0].count == 0) return;
  if (wanted < 2) {
    // Nothing to search: the best line is only kept for the copy.
    std::lock_guard<std::mutex> lock(LinesMutex);
    Shared.assign(1, MultiPvLine{PvTable[0], bestScore, depth});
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
  std::stable_sort(fresh + 1, fresh + count,
                   [](const MultiPvLine& a, const MultiPvLine& b) { return a.depth > b.depth || (a.depth == b.depth && a.score > b.score); });
  std::copy(fresh, fresh + count, Lines);
  LineCount = count;
  std::lock_guard<std::mutex> lock(LinesMutex);
  Shared.assign(Lines, Lines + count);
}
