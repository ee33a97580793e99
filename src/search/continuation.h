#pragma once
// Counter moves and continuation history: how good a quiet move was as the answer to the
// move before it (and to the one before that). Both order quiet moves; both are cleared at
// the start of every think, as the designed history is.
#include <cstdint>
#include <memory>

#include "rules/types.h"
#include "search/search.h"
#include "search/selective_options.h"

constexpr int32_t ContinuationCounterBonus = 12000;
constexpr int ContinuationKeyCount = 14 * 90;

// What each ply's move was, as piece kind x 90 + target point; -1 for a null move or none.
extern constinit thread_local int16_t ContinuationKey[MaxPly + 2];  // each search thread its own
inline int16_t& MoveKeyAt(int ply) { return ContinuationKey[ply + 1]; }  // ply -1 is "before the root"
// The key of a move about to be made in the current position.
inline int16_t ContinuationKeyOf(uint32_t move) {
  const int piece = ThisPosition().Board[MoveFrom(move)];
  if (piece >= 32) return -1;
  return int16_t(PieceKindOfId[piece] * 90 + SquareIndex90[MoveTo(move)]);
}

// A helper search thread's own history table, handed to UseOwnContinuationTable on that
// thread before its first ClearContinuation.
using ContinuationTable = std::unique_ptr<int16_t[]>;
ContinuationTable MakeContinuationTable();
void UseOwnContinuationTable(int16_t* table);

// Allocates the tables once (at start-up, so a think allocates nothing), then clears them.
void ClearContinuation();
// Extra ordering value of a quiet move at ply (before it is made): the two continuation
// histories, plus a bonus for the counter move of the previous move. The rows and the counter
// move are looked up once for a whole list of moves scored together.
struct ContinuationScorer {
  const int16_t* one = nullptr;  // rows by the keys of the two previous moves; none when off
  const int16_t* two = nullptr;
  uint16_t counter = 0;
  int32_t Bonus(uint32_t move) const {
    int32_t bonus = 0;
    if (one || two) {
      if (const int16_t key = ContinuationKeyOf(move); key >= 0) {
        if (one) bonus += one[key];
        if (two) bonus += two[key];
      }
    }
    if (counter && SameMove(counter, move)) bonus += ContinuationCounterBonus;
    return bonus;
  }
};
ContinuationScorer ContinuationScorerAt(int ply);
// The quiet move that last cut off after the move of each key (0 for none).
extern constinit thread_local uint16_t CounterMove[ContinuationKeyCount];  // each search thread its own
inline bool IsCounterMove(int ply, uint32_t move) {
  const int16_t previous = MoveKeyAt(ply - 1);
  return Selective.CounterMoves && previous >= 0 && CounterMove[previous] && SameMove(CounterMove[previous], move);
}
// After a cut-off by the quiet move best at ply: it gains, the quiet moves tried before it lose.
void ContinuationCutoff(int ply, int depth, uint32_t best, const MoveSlot* tried, int triedCount);
