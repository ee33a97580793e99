#include "search/easy_move.h"

#include "rules/makemove.h"
#include "search/search.h"
#include "search/think_options.h"
#include "search/think_report.h"

bool OtherRootMovesFallBelow(int32_t depth, int32_t bound, MoveSlot best) {
  if (depth < 1 || bound <= -MateValue + 1 || bound >= MateValue) return false;
  const bool inCheck = InCheck();
  int others = 0;
  for (int i = 0; i < RootCount; ++i) {
    const MoveSlot m = RootList[i].move;
    if (SameMove(m, best) || MakeMove(m)) continue;
    const bool extended = inCheck || (ThinkOpt.RecaptureExtension && IsRecapture());
    // The move reaches the bound when the reply cannot keep the score at or below -bound.
    const int32_t v = -AlphaBeta(1, extended ? depth : depth - 1, -bound, -bound + 1, CutNode);
    UnmakeMove();
    if (Stopping() || v >= bound) return false;
    ++others;
  }
  return others > 0;
}
