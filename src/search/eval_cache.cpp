#include "search/eval_cache.h"

#include <limits>

#include "eval/evaluate.h"
#include "rules/position.h"

namespace {

struct EvalCacheEntry {
  ZobristKey key;
  int32_t value;  // the record value the terms go with, checked too: a path never mixes in
  EvalTerms terms;
};

constexpr int EvalCacheSize = 16384;  // a power of 2: 384 KB a thread
static_assert(sizeof(EvalCacheEntry) == 24);
constexpr int32_t NoValue = std::numeric_limits<int32_t>::min();
constinit thread_local EvalCacheEntry EvalCache[EvalCacheSize]{};  // each search thread its own

}  // namespace

int CachedEvaluate(int alpha, int beta, int& attackUnits) {
  const MoveRecord& record = *ThisPosition().CurrentRecord;
  EvalCacheEntry& entry = EvalCache[record.key & (EvalCacheSize - 1)];
  if (entry.key != record.key || entry.value != record.value) {
    entry.key = record.key;
    entry.value = record.value;
    entry.terms = EvalTerms{};
  }
  return EvaluateWithTerms(alpha, beta, entry.terms, attackUnits);
}

void ClearEvalCache() {
  for (EvalCacheEntry& entry : EvalCache) {
    entry.key = 0;
    entry.value = NoValue;
  }
}
