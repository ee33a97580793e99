#pragma once
// The easy-move test of the root: does any root move other than the best come within a
// margin of it? Answered with zero-window searches, so a move earns the early stop only
// when the others are known to be worse.
#include <cstdint>

#include "rules/movegen.h"

// True when every root move other than `best` scores below `bound` at `depth` (a search of
// the position after it at depth - 1, as the root would). False when the list has no other
// move, or when a stop cut a search short.
bool OtherRootMovesFallBelow(int32_t depth, int32_t bound, MoveSlot best);
