#include "search/see.h"

#include <algorithm>

#include "eval/eval_params.h"
#include "rules/attack.h"
#include "rules/position.h"

namespace {

constexpr int32_t KingExchangeValue = 5000;

// The cheapest piece of side that can legally take on target, already moved there; 0 when none.
int TakeWithCheapest(BoardArrays& b, int target, int side) {
  uint8_t squares[16];
  const int n = ListSquareAttackers(b, target, side, squares);
  // A handful of attackers at most: an insertion sort, cheapest first, equals in list order.
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && ExchangeValue(b.Board[squares[j]]) < ExchangeValue(b.Board[squares[j - 1]]); --j)
      std::swap(squares[j], squares[j - 1]);
  for (int i = 0; i < n; ++i) {
    const uint8_t captured = b.Board[target];
    ShiftOnBoard(b, squares[i], target);
    if (!IsAttackingKingOnBoard(b, side ^ 1)) return squares[i];
    ShiftBackOnBoard(b, squares[i], target, captured);
  }
  return 0;
}

}  // namespace

int32_t ExchangeValue(int piece) {
  if (piece >= 32) return 0;
  const int type = PieceTypeOfId[piece];
  return type == King ? KingExchangeValue : EvalParams.PieceBaseValue[type];
}

bool CaptureCannotLose(uint32_t move) {
  const int victim = ThisPosition().Board[MoveTo(move)];
  return victim < 32 && ExchangeValue(victim) >= ExchangeValue(ThisPosition().Board[MoveFrom(move)]);
}

int32_t StaticExchange(uint32_t move) {
  BoardArrays b = ThisPosition();
  const int from = MoveFrom(move), target = MoveTo(move);
  const int mover = b.Board[from];
  if (mover >= 32) return 0;
  int32_t gain[40];
  int d = 0;
  gain[0] = ExchangeValue(b.Board[target]);
  ShiftOnBoard(b, from, target);
  int32_t onPoint = ExchangeValue(mover);
  int side = ColourOf(mover) ^ 1;
  while (d < 38) {
    const int taker = TakeWithCheapest(b, target, side);
    if (!taker) break;
    ++d;
    gain[d] = onPoint - gain[d - 1];
    // Neither side can do better by going on.
    if (std::max(-gain[d - 1], gain[d]) < 0) break;
    onPoint = ExchangeValue(b.Board[target]);
    side ^= 1;
  }
  for (; d > 0; --d) gain[d - 1] = -std::max(-gain[d - 1], gain[d]);
  return gain[0];
}
