#pragma once
// Shared definitions of the search: score constants, ply limits, the principal-variation
// table, the node counters and the stop flag, and the search routines themselves.
#include <cstdint>

#include "common/relaxed.h"
#include "record/score_scale.h"
#include "rules/position.h"

// ---- Scores (side to move's view): MateValue 19999 (mated at ply p scores p - 19999),
// MateStoreLimit 19884 (above it a score is a true mate distance), WinValue 19769 (from
// there on a score is decided) ----
constexpr int32_t NoHashValue = 20000;  // HashProbe found no usable value
static_assert(WinValue == MateStoreLimit - 115);

// ---- Plies ----
constexpr int MaxPly = 116;             // Quiesce returns the static value from here on
constexpr int QuiesceHandOverPly = 70;  // AlphaBeta hands every node from here on to Quiesce
static_assert(MaxPly + 2 <= SearchHeadroom, "a search from the game's last record stays in the move stack");

// ---- Move words ----
constexpr int32_t HashMoveTag = 0x7FFE;        // ordering key of a move taken from the hash table
constexpr int32_t CaptureGoodThreshold = 11;   // captures keyed at least this are "good"
inline int32_t MoveKey(uint32_t slot) { return int32_t(slot) >> 16; }
inline MoveSlot WithKey(uint32_t slot, int32_t key) { return (slot & 0xFFFF) | (uint32_t(key) << 16); }
inline bool SameMove(uint32_t a, uint32_t b) { return ((a ^ b) & 0xFFFF) == 0; }
inline bool IsHashMoveWord(uint32_t slot) { return MoveKey(slot) == HashMoveTag; }

// Node kinds of AlphaBeta: principal variation, expected cut, expected all.
constexpr int8_t PvNode = 0, CutNode = 1, AllNode = -1;

// ---- The principal-variation table: line p is the best line found from ply p ----
struct PvLine {
  uint32_t count = 0;
  MoveSlot moves[MaxPly] = {};
  int32_t rootIndex = 0;  // index of the line's root move in the root list, for the display
};
extern constinit thread_local PvLine PvTable[MaxPly + 1];
void UpdatePv(int ply, uint32_t move, int rootIndex);

// ---- Per-search state: each search thread has its own ----
// 64-bit: a long analysis passes 2^32 nodes, and a node limit may be as large as 2^50.
extern constinit thread_local uint64_t SearchNodeCount;
extern constinit thread_local uint64_t QuiesceNodeCount;
extern constinit thread_local int16_t IterationDepth;
extern constinit thread_local int16_t QuiesceEntryPly;
// The record of the think's root position.
extern constinit thread_local const MoveRecord* RootRecord;
// Once set, every search routine returns -MateValue at its next entry and nothing found
// after it is believed or stored. The window sets it; the think clears it at its start.
extern Relaxed<uint8_t> StopThinking;
// Whether the search must give up now. The first iteration always finishes (it takes
// microseconds), so even a think stopped at once answers with a searched move.
inline bool Stopping() { return StopThinking && IterationDepth > 1; }

// Deadlines of the running think, in ms on ThinkClockMs. Another thread may move them
// (RestartThinkClock) while the think runs.
extern Relaxed<int64_t> SoftDeadline;
extern Relaxed<int64_t> HardDeadline;

// What a host (the protocol front end) may add to a think; zeros mean nothing. Set before
// the think starts.
struct ThinkLimits {
  uint64_t nodes = 0;        // stop once this many nodes are searched
  int32_t hardLimitMs = 0;   // the hard deadline this long after the start, instead of the factor
  int32_t bannedCount = 0;   // root moves not to play (all of them banned means none is)
  MoveSlot banned[128] = {};
  uint8_t level = 0;         // a playing level 1..7 that caps the think; 0 or 8: full strength
  uint64_t seed = 0;         // the level's choice among near-best moves depends only on this and the position
};
extern ThinkLimits SearchLimits;

// Starts the think's clock again now (a ponder hit): start time and both deadlines from the
// current TimeLimit and limits. Safe from another thread; call it before handing the think
// to the clock (ComputerPlays).
void RestartThinkClock();

// Nodes of the running (or last) think over every search thread.
uint64_t ThinkNodeCount();

// Deepest ply the last think reached, quiescence included.
extern constinit thread_local int16_t SelectiveDepth;
// Milliseconds on one steady clock (since its first use).
int64_t ThinkClockMs();

// Whether the computer plays the side to move on the display: a think for it obeys the
// clock; a pondering think does not.
bool ComputerPlaysDisplaySide();

// Weight of each piece id for the resource count (king 0, advisor 1, bishop 2, knight 3,
// rook 6, cannon 6, pawn 1), and the moves each side had in the root position.
extern int32_t ResourceWeight[32];
extern int32_t RootMoveCount[2];
void InitResourceWeights();

// ---- The routines ----
int32_t AlphaBeta(int ply, int32_t depth, int32_t alpha, int32_t beta, int8_t kind);
int32_t SearchMoveList(int ply, int32_t depth, int32_t alpha, int32_t beta, MoveSlot& bestMove, int8_t kind);
int32_t Quiesce(int ply, int32_t alpha, int32_t beta);
int32_t SearchRoot(int32_t depth, int32_t alpha, int32_t beta);

// The periodic clock test of AlphaBeta and SearchRoot; true when the search must return.
bool TimeToStop();

// Nodes by result for the statistics text: fail-low, cut-off, exact.
extern constinit thread_local uint64_t NodeClassCount[3];

// After MakeMove: the move took a knight, rook or cannon where the previous move took one.
bool IsRecapture();

// Whether the side to move is in check, and whether the move before gave check.
bool InCheck();
bool PreviousMoveGaveCheck();
