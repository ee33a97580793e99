#include "engine/protocol_answer.h"

#include <random>

#include "book/book.h"
#include "rules/attack.h"
#include "rules/makemove.h"
#include "search/eval_cache.h"
#include "search/hash_table.h"
#include "search/search.h"
#include "search/think_report.h"

namespace {

bool IsLegalHere(uint32_t move) {
  if (!(move & 0xFFFF)) return false;
  const int side = Position.SideToMove;
  return IsPseudoLegal(side, move) && !LeavesKingAttacked(move, side);
}

bool IsBanned(uint32_t move) {
  for (int i = 0; i < SearchLimits.bannedCount && i < 128; ++i)
    if (SameMove(SearchLimits.banned[i], move)) return true;
  return false;
}

bool AnyLegalMoveUnbanned() {
  MoveSlot moves[MaxSideMoves];
  const int n = GenerateAllMoves(Position.SideToMove, moves);
  for (int i = 0; i < n; ++i)
    if (IsLegalHere(moves[i]) && !IsBanned(moves[i])) return true;
  return false;
}

MoveSlot AllowedHashMove() {
  const ZobristKey key = Position.CurrentRecord->key;
  const HashEntry& e = HashSlotOf(key);
  if (e.keyLow != KeyLow(key) || e.keyHigh != KeyHigh(key)) return 0;
  return IsAllowedRootMove(e.move) ? MoveSlot(e.move & 0xFFFF) : 0;
}

// Every allowed move played and its reply position searched by quiescence, which answers
// whatever the stop flag says: the best of them.
MoveSlot BestOnePlyMove() {
  RootRecord = Position.CurrentRecord;  // the live position is the root, as in a think
  ClearEvalCache();  // its terms may be of another phase: no think has cleared it for this position
  MoveSlot moves[MaxSideMoves];
  const int n = GenerateAllMoves(Position.SideToMove, moves);
  MoveSlot best = 0;
  int32_t bestValue = -MateValue - 1;
  for (int i = 0; i < n; ++i) {
    const MoveSlot m = moves[i] & 0xFFFF;
    if (!IsAllowedRootMove(m) || MakeMove(m)) continue;
    const int32_t v = -Quiesce(1, -MateValue, MateValue);
    UnmakeMove();
    if (v > bestValue) bestValue = v, best = m;
  }
  return best;
}

}  // namespace

bool IsAllowedRootMove(uint32_t move) {
  if (!IsLegalHere(move)) return false;
  return !IsBanned(move) || !AnyLegalMoveUnbanned();
}

MoveSlot AllowedBookMove() {
  static std::mt19937 random{std::random_device{}()};
  if (!BookArray.Created()) return 0;
  const BookEntry* e = BookArray.Find(Position.CurrentRecord->key);
  if (!e) return 0;
  MoveSlot allowed[BookMaxMoves];
  int count = 0;
  for (int i = 0; i < e->count && i < BookMaxMoves; ++i)
    if (IsAllowedRootMove(e->moves[i].move)) allowed[count++] = e->moves[i].move;
  if (count == 0) return 0;
  return allowed[std::uniform_int_distribution<int>(0, count - 1)(random)];
}

MoveSlot ChooseAnswerMove(MoveSlot published) {
  if (IsAllowedRootMove(published)) return published & 0xFFFF;
  if (const MoveSlot m = AllowedHashMove()) return m;
  if (BookEnabled)
    if (const MoveSlot m = AllowedBookMove()) return m;
  return BestOnePlyMove();
}
