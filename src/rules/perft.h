#pragma once
// Counting the leaves of the legal move tree, the measure of the move generator.
#include <cstdint>
#include <functional>

#include "rules/types.h"

// Leaf count at the given depth from the global position; the last ply is counted in bulk.
uint64_t Perft(int depth);
// The same per legal root move, reported through the callback in generation order.
uint64_t PerftDivide(int depth, const std::function<void(MoveSlot move, uint64_t count)>& report);
