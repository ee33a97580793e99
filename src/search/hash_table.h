#pragma once
// The transposition table: one slot per position, direct-mapped by the key's low half,
// never aged and never cleared between moves, shared by every search thread without a lock;
// and the repetition probe over the move stack.
#include <cstdint>

#include "rules/types.h"

struct HashEntry {
  uint32_t keyLow;
  uint32_t keyHigh;
  int16_t depth;  // 114 marks a decided score; -128 in an empty slot
  int16_t value;
  uint16_t move;
  uint8_t type;   // 0 exact, 1 lower bound (value >= beta), 2 upper bound (value <= alpha)
  uint8_t spare;
};
static_assert(sizeof(HashEntry) == 16);

constexpr uint8_t HashExact = 0, HashLower = 1, HashUpper = 2;
constexpr int16_t DecidedDepth = 114;
constexpr int16_t EmptyDepth = -128;

// Probe codes.
constexpr uint8_t ProbeExact = 0, ProbeCuts = 1, ProbeNoCut = 2, ProbeTooShallow = 3, ProbeMiss = 4;

// Slot count N (a power of two); the table holds N + 4 entries.
extern uint32_t HashSlotCount;

// Sizes the table for M megabytes (below 4 means 16 MB): N is the largest power of two
// with 16 x N not above the byte size. Allocates only when the size changes. Returns N.
uint32_t AllocateHashTable(int32_t megabytes);
void ClearHashTable();
void ReleaseHashTable();
// (slots holding a key of their own) / (2 x N).
float HashFill();
// The share of the first thousand slots in use, in thousandths: a quick estimate.
int HashFullPermille();

// Starts loading the slot of a position, so a probe soon after finds it in cache.
void PrefetchHashSlot(uint64_t key);

// Uses the key of CurrentRecord. Returns the value for codes 0 and 1, else NoHashValue.
int32_t HashProbe(int32_t depth, int32_t alpha, int32_t beta, uint32_t& move, uint8_t& code);
void HashStore(int32_t depth, int32_t value, uint8_t type, uint32_t move);
// The entry of the current position, when the table holds one for it.
bool HashPeek(HashEntry& entry);

// Read access for tests and diagnostics: a copy of the slot, its key as stored.
HashEntry HashSlotOf(uint64_t key);

// 0 none, 1 the opponent's perpetual check, 2 our perpetual check, 3 a plain repetition.
constexpr uint8_t NoRepetition = 0, OpponentPerpetual = 1, OwnPerpetual = 2, PlainRepetition = 3;
uint8_t RepetitionProbe(int ply, int32_t& value, uint32_t& move);
