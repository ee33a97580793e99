/*
 * Keeps, for each search thread, the move key of every ply, a counter move for each previous-move
 * key, and a continuation-history table indexed by the key of an earlier move and then the key of
 * a candidate move. ClearContinuation must run on a thread before use: it points History at the
 * shared table, or keeps a table installed earlier, and zeroes it. ContinuationScorerAt gives the
 * move picker the rows for the two previous plies. ContinuationCutoff later rewards the cut-off
 * move in those same rows and penalises the quiet moves tried before it.
 */
#include "search/continuation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "search/selective_options.h"

constinit thread_local int16_t ContinuationKey[MaxPly + 2];
constinit thread_local uint16_t CounterMove[ContinuationKeyCount];

namespace {

constexpr int KeyCount = ContinuationKeyCount;
constexpr int32_t HistoryLimit = 8192;

// [previous key][key], int16 each: about 3 MB. The thread that thinks uses one table made
// at start-up; a helper search thread brings its own (UseOwnContinuationTable).
constinit thread_local int16_t (*History)[KeyCount] = nullptr;
// Made on the first Allocate and kept for the process; a thread that never installs its own table
// points at this one.
std::unique_ptr<int16_t[][KeyCount]> SharedStorage;

void Allocate() {
  // A table that is already installed is kept, so UseOwnContinuationTable only takes effect if it
  // runs before that thread's first ClearContinuation.
  if (History) return;
  if (!SharedStorage) SharedStorage = std::make_unique<int16_t[][KeyCount]>(KeyCount);
  History = SharedStorage.get();
}

// Moves the entry toward the bonus's sign, never past the limit.
void Nudge(int16_t& entry, int32_t bonus) {
  // The subtracted term slows growth as the entry nears the limit: entry 4096 with bonus 2048
  // gives 4096 + 2048 - 1024 = 5120.
  const int32_t v = entry + bonus - entry * std::abs(bonus) / HistoryLimit;
  entry = int16_t(std::clamp(v, -HistoryLimit, HistoryLimit));
}

}  // namespace

ContinuationTable MakeContinuationTable() {
  // The table is not zeroed here; ClearContinuation zeroes it once it is installed.
  return ContinuationTable(new int16_t[size_t(KeyCount) * KeyCount]);
}

void UseOwnContinuationTable(int16_t* table) { History = reinterpret_cast<int16_t(*)[KeyCount]>(table); }

void ClearContinuation() {
  Allocate();
  std::memset(History, 0, sizeof(int16_t) * KeyCount * KeyCount);
  std::memset(CounterMove, 0, sizeof CounterMove);
  // A key of -1 marks a ply as having no move, so lookups skip its row until a move is recorded.
  std::fill(std::begin(ContinuationKey), std::end(ContinuationKey), int16_t(-1));
}

ContinuationScorer ContinuationScorerAt(int ply) {
  ContinuationScorer scorer;
  const int16_t one = MoveKeyAt(ply - 1), two = MoveKeyAt(ply - 2);
  if (Selective.ContinuationHistory && History) {
    if (one >= 0) scorer.one = History[one];
    if (two >= 0) scorer.two = History[two];
  }
  if (Selective.CounterMoves && one >= 0) scorer.counter = CounterMove[one];
  return scorer;
}

void ContinuationCutoff(int ply, int depth, uint32_t best, const MoveSlot* tried, int triedCount) {
  const int16_t one = MoveKeyAt(ply - 1), two = MoveKeyAt(ply - 2);
  // Only the low 16 bits of best are kept, which drops its ordering key.
  if (Selective.CounterMoves && one >= 0) CounterMove[one] = uint16_t(best & 0xFFFF);
  if (!Selective.ContinuationHistory || !History) return;
  // Depth 4 gives 512; from depth 8 on, the bonus stays at 2048.
  const int32_t bonus = std::min(32 * depth * depth, 2048);
  auto update = [&](uint32_t move, int32_t amount) {
    const int16_t key = ContinuationKeyOf(move);
    if (key < 0) return;
    if (one >= 0) Nudge(History[one][key], amount);
    if (two >= 0) Nudge(History[two][key], amount);
  };
  update(best, bonus);
  for (int i = 0; i < triedCount; ++i)
    if (!SameMove(tried[i], best)) update(tried[i], -bonus);
}
