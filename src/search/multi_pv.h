#pragma once
// Several best lines at the root (an analyst's MultiPV). After each iteration has found the
// best line, the next ones are searched with the earlier lines' first moves left out at the
// root. With one line asked for nothing here runs, and the think is exactly the plain one.
#include <cstdint>
#include <vector>

#include "common/relaxed.h"
#include "search/search.h"

constexpr int MaxMultiPv = 10;

// Lines the think looks for, 1..MaxMultiPv; a host sets it before the think starts.
extern Relaxed<uint8_t> MultiPvCount;

struct MultiPvLine {
  PvLine line;
  int32_t score = 0;  // side to move's view
  int32_t depth = 0;  // the iteration that found it
};

// The lines of the running (or last) think, best first. Read them on the think thread (its
// notifier) or after it has been joined. Zero lines when the think searched none of its own
// (a book move, a single legal move) or asked for only one.
int MultiPvLineCount();
const MultiPvLine& MultiPvLineAt(int index);

// A copy of the lines for another thread (the window), safe while the think runs. With one
// line asked for it holds the best line of the last finished iteration.
std::vector<MultiPvLine> CopyMultiPvLines();

// The think's two hooks: the start of a think, and the end of iteration `depth`, whose best
// line stands in PvTable[0] with `bestScore`. The second leaves PvTable[0] as it found it.
void ClearMultiPvLines();
void SearchOtherLines(int depth, int32_t bestScore);
