// The judge of tools/match.py: every move of a match game is tested and played here by the
// engine's own rules core, which also decides how the game ends.
//
// Reads one command a line from standard input and answers one line:
//   new [FEN]   a game from FEN (default: the start position)  -> "ok" | "error REASON"
//   move MOVE   the side to move plays MOVE (a0..i9 coordinates)
//               -> "illegal" | "ok CHECK FEN" | "end RESULT REASON FEN"
//   fen         -> "fen FEN"
//   quit
// CHECK is 1 when the move gives check. RESULT is 1-0 (Red wins), 0-1 or 1/2-1/2; REASON is
// mate (the side to move has no legal move, which loses whether or not it is in check),
// perpetual (a third repetition where one side checked on every move of the cycle and the
// other did not: the checker loses), repetition (any other third repetition: drawn) or
// no-progress (more than 120 plies without a capture or a pawn advance).
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "eval/core_setup.h"
#include "rules/attack.h"
#include "rules/fen.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "rules/position.h"

namespace {

constexpr const char* StartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
constexpr int NoProgressPlies = 120;
// The record holds 400 plies; the game goes on from a fresh record long before that.
constexpr int RebasePly = 300;

struct Game {
  std::vector<ZobristKey> keys;  // key of the position after each ply; [0] the start
  std::vector<bool> checks;      // [i]: ply i gave check ([0] unused)
  int quiet = 0;
  bool over = false;
};

bool LegalHere(MoveSlot m) {
  if (!(m & 0xFFFF)) return false;
  const int side = Position.SideToMove;
  return IsPseudoLegal(side, m) && !LeavesKingAttacked(m, side);
}

const char* Winner(int side) { return side == Red ? "1-0" : "0-1"; }

// After a third occurrence of the position: who, if anyone, loses by perpetual check.
// Returns the losing side or -1 for a draw.
int PerpetualLoser(const Game& g, size_t from) {
  const size_t n = g.keys.size() - 1;
  bool moverAlways = true, otherAlways = true;
  for (size_t i = from + 1; i <= n; ++i) {
    const bool byMover = (n - i) % 2 == 0;
    if (!g.checks[i]) (byMover ? moverAlways : otherAlways) = false;
  }
  const int mover = Position.SideToMove ^ 1;
  if (moverAlways && !otherAlways) return mover;
  if (otherAlways && !moverAlways) return mover ^ 1;
  return -1;
}

std::string Play(Game& g, const std::string& text) {
  const MoveSlot m = text.size() == 4 ? MoveFromText(text.c_str()) : 0;
  if (g.over || !LegalHere(m)) return "illegal";
  const int mover = Position.SideToMove;
  const int piece = Position.Board[MoveFrom(m)];
  const bool capture = Position.Board[MoveTo(m)] != NoPiece;
  const int step = int(MoveTo(m)) - int(MoveFrom(m));
  const bool pawnAdvance = PieceTypeOfId[piece] == Pawn && (step == 16 || step == -16);
  MakeMove(m);
  if (Position.CurrentRecord - Position.MoveStack() >= RebasePly) {
    const std::string fen = WritePositionFen();
    SetPositionFromFen(fen.c_str(), false);
  }
  const bool check = IsAttackingKing(mover);
  g.quiet = capture || pawnAdvance ? 0 : g.quiet + 1;
  g.keys.push_back(ComputeKey(Position));
  g.checks.push_back(check);
  const std::string fen = WritePositionFen();

  if (HasNoLegalMove(Position.SideToMove)) {
    g.over = true;
    return std::string("end ") + Winner(mover) + " mate " + fen;
  }
  // A capture or a pawn advance cannot be undone, so only the quiet stretch can repeat.
  int seen = 0;
  size_t last = 0;
  const size_t n = g.keys.size() - 1;
  for (size_t back = 2; back <= size_t(g.quiet) && back <= n; back += 2)
    if (g.keys[n - back] == g.keys[n]) {
      if (seen == 0) last = n - back;
      ++seen;
    }
  if (seen >= 2) {
    g.over = true;
    const int loser = PerpetualLoser(g, last);
    if (loser >= 0) return std::string("end ") + Winner(loser ^ 1) + " perpetual " + fen;
    return "end 1/2-1/2 repetition " + fen;
  }
  if (g.quiet > NoProgressPlies) {
    g.over = true;
    return "end 1/2-1/2 no-progress " + fen;
  }
  return std::string("ok ") + (check ? "1 " : "0 ") + fen;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: match_referee PosVal.txt   (then commands on standard input)\n");
    return 2;
  }
  if (!SetUpCore(argv[1])) {
    std::fprintf(stderr, "error: the evaluation script %s cannot be read\n", argv[1]);
    return 2;
  }
  Game game;
  std::string line;
  while (std::getline(std::cin, line)) {
    const size_t space = line.find(' ');
    const std::string command = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    std::string answer;
    if (command == "new") {
      const std::string fen = rest.empty() ? StartFen : rest;
      std::string reason;
      if (!CheckFenText(fen, reason)) {
        answer = "error " + reason;
      } else {
        SetPositionFromFen(fen.c_str(), false);
        game = Game{};
        game.keys.push_back(ComputeKey(Position));
        game.checks.push_back(false);
        answer = "ok";
      }
    } else if (command == "move") {
      answer = game.keys.empty() ? "error no game" : Play(game, rest);
    } else if (command == "fen") {
      answer = std::string("fen ") + WritePositionFen();
    } else if (command == "quit") {
      break;
    } else {
      answer = "error unknown command \"" + command + "\"";
    }
    std::cout << answer << std::endl;
  }
  return 0;
}
