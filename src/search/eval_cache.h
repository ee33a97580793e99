#pragma once
// A small per-thread cache of the evaluation's terms by position key. The search meets the
// same positions again and again (every iteration, every re-search); the cached terms give
// exactly what Evaluate would, for any window, without computing the king attack and the pins.
#include <cstdint>
#include <memory>

#include "eval/evaluate.h"
#include "rules/types.h"

struct EvalCacheEntry {
  ZobristKey key;
  int32_t value;  // the record value the terms go with, checked too: a path never mixes in
  EvalTerms terms;
};

// Evaluate (eval/evaluate.h) for the position (ThisPosition()), through the cache.
int CachedEvaluate(int alpha, int beta, int& attackUnits);

// At the start of a think: the phase, the complexity and the evaluation's numbers may have
// changed since the last, so nothing cached survives it.
void ClearEvalCache();

// The thread that thinks uses a cache of static storage; a helper search thread brings its own
// (kept out of thread-local storage, which every thread of the process would get a copy of).
using EvalCacheTable = std::unique_ptr<EvalCacheEntry[]>;
EvalCacheTable MakeEvalCache();
void UseOwnEvalCache(EvalCacheEntry* table);
