#pragma once
// Perft in which a side in check moves only through the evasion generator: the measure
// of GenerateEvasions against the full generator.
#include <cstdint>
#include <functional>

#include "rules/types.h"

uint64_t PerftEvasions(int depth);
uint64_t PerftEvasionsDivide(int depth, const std::function<void(MoveSlot move, uint64_t count)>& report);
