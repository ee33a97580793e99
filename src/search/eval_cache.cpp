/*
 * Caches the evaluation's terms in a 16384-slot table indexed by the low bits of the position key.
 * A slot is reused only when both the key and the record value match; otherwise it is taken over
 * and its terms are reset before EvaluateWithTerms runs. The thinking thread uses the static
 * table, and a helper thread installs its own with UseOwnEvalCache.
 */
#include "search/eval_cache.h"

#include <limits>

#include "rules/position.h"

namespace {

constexpr int EvalCacheSize = 16384;  // a power of 2: 384 KB a table
static_assert(sizeof(EvalCacheEntry) == 24);
constexpr int32_t NoValue = std::numeric_limits<int32_t>::min();

EvalCacheEntry SharedCache[EvalCacheSize];
constinit thread_local EvalCacheEntry* Cache = nullptr;

EvalCacheEntry* Table() {
  if (!Cache) Cache = SharedCache;
  return Cache;
}

}  // namespace

int CachedEvaluate(int alpha, int beta, int& attackUnits) {
  const MoveRecord& record = *ThisPosition().CurrentRecord;
  // The mask works as a modulo because the size is a power of 2.
  EvalCacheEntry& entry = Table()[record.key & (EvalCacheSize - 1)];
  if (entry.key != record.key || entry.value != record.value) {
    entry.key = record.key;
    entry.value = record.value;
    entry.terms = EvalTerms{};
  }
  return EvaluateWithTerms(alpha, beta, entry.terms, attackUnits);
}

void ClearEvalCache() {
  EvalCacheEntry* table = Table();
  for (int i = 0; i < EvalCacheSize; ++i) {
    table[i].key = 0;
    // Setting the minimum int as the value makes a cleared slot fail the value test for any
    // ordinary record value.
    table[i].value = NoValue;
  }
}

EvalCacheTable MakeEvalCache() { return EvalCacheTable(new EvalCacheEntry[EvalCacheSize]{}); }

void UseOwnEvalCache(EvalCacheEntry* table) { Cache = table; }
