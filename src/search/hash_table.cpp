#include "search/hash_table.h"

#include <atomic>
#include <cstring>
#include <new>

#include "common/large_memory.h"
#include "eval/eval_params.h"
#include "rules/position.h"
#include "search/search.h"
#include "search/think_options.h"

uint32_t HashSlotCount = 0;

namespace {

HashEntry* Table = nullptr;
uint32_t Mask = 0;
constexpr uint32_t SpareSlots = 4;

// Row (shallower ? 0 : 3) + stored type, column new type: 1 writes the new move.
constexpr uint8_t HashMoveKeepTable[6][3] = {
    {1, 1, 0}, {1, 1, 0}, {1, 1, 1},
    {1, 1, 0}, {1, 1, 1}, {1, 1, 1},
};

// Whether a new result may replace the stored result of the same position.
bool Replaces(int newDepth, uint8_t newType, int newValue, const HashEntry& e) {
  if (newDepth > e.depth) return true;
  if (newDepth < e.depth) return newType < e.type;
  if (newType < e.type) return true;
  if (newType > e.type) return e.type != HashExact;
  if (newType == HashUpper) return e.value > newValue;
  if (newType == HashLower) return e.value < newValue;
  return false;
}

inline HashEntry& SlotOf(uint64_t key) { return Table[KeyLow(key) & Mask]; }

// Search threads read and write slots at once, each slot as two 64-bit words with no lock.
// The stored high key half is XOR-ed with a fold of the data word, so a slot whose two
// words come from different writes fails the key test instead of lending one position
// another's result. (Its move would still be checked legal before it is tried.)
inline uint64_t& Word(HashEntry& e, int i) { return reinterpret_cast<uint64_t*>(&e)[i]; }
inline uint32_t Fold(uint64_t data) { return uint32_t(data) ^ uint32_t(data >> 32); }

HashEntry Load(HashEntry& slot) {
  const uint64_t w0 = std::atomic_ref<uint64_t>(Word(slot, 0)).load(std::memory_order_relaxed);
  const uint64_t w1 = std::atomic_ref<uint64_t>(Word(slot, 1)).load(std::memory_order_relaxed);
  HashEntry e;
  std::memcpy(reinterpret_cast<char*>(&e), &w0, 8);
  std::memcpy(reinterpret_cast<char*>(&e) + 8, &w1, 8);
  e.keyHigh ^= Fold(w1);
  return e;
}

void Save(HashEntry& slot, HashEntry e) {
  uint64_t w0, w1;
  std::memcpy(&w1, reinterpret_cast<const char*>(&e) + 8, 8);
  e.keyHigh ^= Fold(w1);
  std::memcpy(&w0, reinterpret_cast<const char*>(&e), 8);
  std::atomic_ref<uint64_t>(Word(slot, 0)).store(w0, std::memory_order_relaxed);
  std::atomic_ref<uint64_t>(Word(slot, 1)).store(w1, std::memory_order_relaxed);
}

uint32_t StoredKeyLow(HashEntry& slot) {
  return uint32_t(std::atomic_ref<uint64_t>(Word(slot, 0)).load(std::memory_order_relaxed));
}

}  // namespace

uint32_t AllocateHashTable(int32_t megabytes) {
  const uint64_t limit = megabytes < 4 ? uint64_t(16) << 20 : uint64_t(megabytes) << 20;
  uint32_t n = 1;
  while (uint64_t(n) * 2 * sizeof(HashEntry) <= limit && n < (1u << 31)) n *= 2;
  // A size the machine cannot give is halved until it fits.
  while (n != HashSlotCount || !Table) {
    ReleaseHashTable();
    if (void* memory = AllocateLarge(size_t(n + SpareSlots) * sizeof(HashEntry))) {
      Table = static_cast<HashEntry*>(memory);
      HashSlotCount = n;
      Mask = n - 1;
    } else if (n > 1024) {
      n /= 2;
    } else {
      throw std::bad_alloc();
    }
  }
  ClearHashTable();
  return n;
}

void ClearHashTable() {
  for (uint32_t i = 0; i < HashSlotCount + SpareSlots; ++i)
    Save(Table[i], HashEntry{(i + 1) & Mask, 0, EmptyDepth, 0, 0, 0, 0});
}

void ReleaseHashTable() {
  FreeLarge(Table);
  Table = nullptr;
  HashSlotCount = 0;
  Mask = 0;
}

float HashFill() {
  if (!Table) return 0;
  uint32_t own = 0;
  for (uint32_t i = 0; i < HashSlotCount; ++i) own += (StoredKeyLow(Table[i]) & Mask) == i;
  return float(own) / float(2.0 * HashSlotCount);
}

int HashFullPermille() {
  if (!Table) return 0;
  const uint32_t n = HashSlotCount < 1000 ? HashSlotCount : 1000;
  uint32_t own = 0;
  for (uint32_t i = 0; i < n; ++i) own += (StoredKeyLow(Table[i]) & Mask) == i;
  return n ? int(own * 1000 / n) : 0;
}

HashEntry HashSlotOf(uint64_t key) { return Load(SlotOf(key)); }

void PrefetchHashSlot(uint64_t key) { __builtin_prefetch(&SlotOf(key)); }

int32_t HashProbe(int32_t depth, int32_t alpha, int32_t beta, uint32_t& move, uint8_t& code) {
  const ZobristKey key = ThisPosition().CurrentRecord->key;
  const HashEntry e = Load(SlotOf(key));
  if (e.keyLow != KeyLow(key) || e.keyHigh != KeyHigh(key)) {
    move = 0;
    code = ProbeMiss;
    return NoHashValue;
  }
  move = e.move ? WithKey(e.move, HashMoveTag) : 0;
  if (e.depth < depth) {
    code = ProbeTooShallow;
    return NoHashValue;
  }
  if (e.type == HashExact) {
    code = ProbeExact;
    return e.value;
  }
  if ((e.type == HashLower && e.value >= beta) || (e.type == HashUpper && e.value <= alpha)) {
    code = ProbeCuts;
    return e.value;
  }
  code = ProbeNoCut;
  return NoHashValue;
}

bool HashPeek(HashEntry& entry) {
  const ZobristKey key = ThisPosition().CurrentRecord->key;
  const HashEntry e = Load(SlotOf(key));
  if (e.keyLow != KeyLow(key) || e.keyHigh != KeyHigh(key)) return false;
  entry = e;
  return true;
}

void HashStore(int32_t depth, int32_t value, uint8_t type, uint32_t move) {
  if (StopThinking) return;
  const ZobristKey key = ThisPosition().CurrentRecord->key;
  HashEntry& slot = SlotOf(key);
  HashEntry e = Load(slot);
  const bool samePosition = e.keyLow == KeyLow(key) && e.keyHigh == KeyHigh(key);
  if (samePosition && !ThinkOpt.AlwaysReplaceHash && !Replaces(depth, type, value, e)) return;

  if (!samePosition) {
    e.keyLow = KeyLow(key);
    e.keyHigh = KeyHigh(key);
    e.move = uint16_t(move);
  } else if (HashMoveKeepTable[(depth < e.depth ? 0 : 3) + (e.type > 2 ? 2 : e.type)][type]) {
    e.move = uint16_t(move);
  }
  e.type = type;
  e.value = int16_t(value);
  if (value >= WinValue && type != HashUpper) e.depth = DecidedDepth;
  else if (value > -WinValue || type == HashLower) e.depth = int16_t(depth);
  else e.depth = DecidedDepth;
  Save(slot, e);
}

uint8_t RepetitionProbe(int ply, int32_t& value, uint32_t& move) {
  const MoveRecord* current = ThisPosition().CurrentRecord;
  const ZobristKey key = current->key;
  const MoveRecord* records = ThisPosition().Records;
  const ptrdiff_t limit = current[-1].lastIrreversible - records;
  bool opponentAlwaysChecks = current[-1].givesCheck;
  bool weAlwaysCheck = current[-2].givesCheck;
  // Positions from the limit's record on (its own position is the one before the capture,
  // which can never come back) at even distances, the same side to move as now.
  for (ptrdiff_t i = (current - records) - 4; i >= limit && i >= 0; i -= 2) {
    const MoveRecord* r = records + i;
    opponentAlwaysChecks = opponentAlwaysChecks && r[1].givesCheck;
    weAlwaysCheck = weAlwaysCheck && r->givesCheck;
    if (r->key != key) continue;
    move = r->move;
    if (opponentAlwaysChecks) {
      value = MateStoreLimit - ply;
      return OpponentPerpetual;
    }
    if (weAlwaysCheck) {
      if (ply < 1) return NoRepetition;
      value = ply - MateStoreLimit;
      return OwnPerpetual;
    }
    const int32_t half = current->value / 2;
    value = (ply & 1) ? half - EvalParams.DrawContempt : half + EvalParams.DrawContempt;
    return PlainRepetition;
  }
  move = 0;
  return NoRepetition;
}
