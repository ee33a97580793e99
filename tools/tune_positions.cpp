// The part of the evaluation that tools/tune_posval.py does not fit, for each position.
//
// Reads one FEN a line and writes one line for each:
//   STM INCHECK PHASE RECORD EVAL
// STM is w or b; INCHECK 1 when the side to move is in check; PHASE the game phase at the
// position (0 opening .. 2 endgame); RECORD the material and placement value for the side
// to move (the piece values and tables of the script); EVAL the whole static evaluation
// with a window no margin reaches. EVAL - RECORD is what the other terms add. A line that is
// not a playable position gets "error REASON".
#include <cstdio>
#include <iostream>
#include <string>

#include "eval/core_setup.h"
#include "eval/evaluate.h"
#include "rules/attack.h"
#include "rules/fen.h"
#include "rules/position.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tune_positions PosVal.txt < fens.txt\n");
    return 2;
  }
  if (!SetUpCore(argv[1])) {
    std::fprintf(stderr, "error: the evaluation script %s cannot be read\n", argv[1]);
    return 2;
  }
  std::string line, reason;
  while (std::getline(std::cin, line)) {
    if (!CheckFenText(line, reason)) {
      std::cout << "error " << reason << '\n';
      continue;
    }
    SetPositionFromFen(line.c_str(), false);
    ComputeGamePhase();
    const int side = Position.SideToMove;
    int attackUnits = 0;
    const int eval = Evaluate(-1000000000, 1000000000, attackUnits);
    std::cout << (side == Red ? 'w' : 'b') << ' ' << (IsAttackingKing(side ^ 1) ? 1 : 0) << ' '
              << int(GamePhase) << ' ' << Position.CurrentRecord->value << ' ' << eval << '\n';
  }
  return 0;
}
