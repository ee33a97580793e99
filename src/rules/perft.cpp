#include "rules/perft.h"

#include "rules/attack.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "rules/position.h"

uint64_t Perft(int depth) {
  if (depth <= 0) return 1;
  MoveSlot moves[MaxSideMoves];
  const int side = Position.SideToMove;
  const int n = GenerateAllMoves(side, moves);
  uint64_t nodes = 0;
  if (depth == 1) {
    for (int i = 0; i < n; ++i) nodes += !LeavesKingAttacked(moves[i], side);
    return nodes;
  }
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
  const int n = GenerateAllMoves(Position.SideToMove, moves);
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
