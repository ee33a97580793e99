#include "rules/perft_evasions.h"

#include "rules/attack.h"
#include "rules/evasions.h"
#include "rules/makemove.h"

namespace {

// In check: the captures of the checker, then the other answers, as the search asks for them.
int GenerateNodeMoves(MoveSlot* moves) {
  const int side = ThisPosition().SideToMove;
  MoveSlot checkers[MaxCheckers];
  const int checkerCount = GenerateKingCaptures(side ^ 1, checkers);
  if (checkerCount == 0) return GenerateAllMoves(side, moves);
  const int n = GenerateEvasions(side, checkers, checkerCount, moves, EvadeCapture);
  return n + GenerateEvasions(side, checkers, checkerCount, moves + n, EvadeInterpose | EvadeKingSteps);
}

}  // namespace

uint64_t PerftEvasions(int depth) {
  if (depth <= 0) return 1;
  MoveSlot moves[MaxSideMoves];
  const int n = GenerateNodeMoves(moves);
  uint64_t nodes = 0;
  for (int i = 0; i < n; ++i) {
    if (MakeMove(&moves[i])) continue;
    nodes += depth == 1 ? 1 : PerftEvasions(depth - 1);
    UnmakeMove();
  }
  return nodes;
}

uint64_t PerftEvasionsDivide(int depth, const std::function<void(MoveSlot, uint64_t)>& report) {
  if (depth <= 0) return 1;
  MoveSlot moves[MaxSideMoves];
  const int n = GenerateNodeMoves(moves);
  uint64_t total = 0;
  for (int i = 0; i < n; ++i) {
    if (MakeMove(&moves[i])) continue;
    const uint64_t count = PerftEvasions(depth - 1);
    UnmakeMove();
    report(moves[i], count);
    total += count;
  }
  return total;
}
