#pragma once
// A small per-thread cache of the evaluation's terms by position key. The search meets the
// same positions again and again (every iteration, every re-search); the cached terms give
// exactly what Evaluate would, for any window, without computing the king attack and the pins.
#include <cstdint>

// Evaluate (eval/evaluate.h) for the position (ThisPosition()), through the cache.
int CachedEvaluate(int alpha, int beta, int& attackUnits);

// At the start of a think: the phase, the complexity and the evaluation's numbers may have
// changed since the last, so nothing cached survives it.
void ClearEvalCache();
