#include "rules/perft.h"

#include "rules/attack.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "rules/position.h"

namespace {

// At the last ply only a move that touches the king's lines or a knight leg next to it
// can expose the king; every other move of a side not in check is legal as it stands.
uint64_t CountLegalMoves(const MoveSlot* moves, int n, int side) {
  const int k = ThisPosition().PieceSquare[KingOf(side)];
  if (!k || IsAttackingKing(side ^ 1)) {
    uint64_t count = 0;
    for (int i = 0; i < n; ++i) count += !LeavesKingAttacked(moves[i], side);
    return count;
  }
  auto nearKing = [k](int sq) {
    int d = sq - k;
    return RowOf(sq) == RowOf(k) || FileOf(sq) == FileOf(k) || d == 15 || d == -15 || d == 17 || d == -17;
  };
  uint64_t count = 0;
  for (int i = 0; i < n; ++i) {
    int from = MoveFrom(moves[i]), to = MoveTo(moves[i]);
    count += (nearKing(from) || nearKing(to)) ? !LeavesKingAttacked(moves[i], side) : 1;
  }
  return count;
}

}  // namespace

uint64_t Perft(int depth) {
  if (depth <= 0) return 1;
  MoveSlot moves[MaxSideMoves];
  const int side = ThisPosition().SideToMove;
  const int n = GenerateAllMoves(side, moves);
  uint64_t nodes = 0;
  if (depth == 1) return CountLegalMoves(moves, n, side);
  for (int i = 0; i < n; ++i) {
    if (MakeMove(&moves[i])) continue;
    nodes += Perft(depth - 1);
    UnmakeMove();
  }
  return nodes;
}

uint64_t PerftDivide(int depth, const std::function<void(MoveSlot, uint64_t)>& report) {
  if (depth <= 0) return 1;
  MoveSlot moves[MaxSideMoves];
  const int n = GenerateAllMoves(ThisPosition().SideToMove, moves);
  uint64_t total = 0;
  for (int i = 0; i < n; ++i) {
    if (MakeMove(&moves[i])) continue;
    uint64_t count = Perft(depth - 1);
    UnmakeMove();
    report(moves[i], count);
    total += count;
  }
  return total;
}
