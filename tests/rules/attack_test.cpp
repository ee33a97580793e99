#include "rules/attack.h"

#include <algorithm>
#include <random>
#include <vector>

#include <cstring>

#include "core_fixture.h"
#include "random_play.h"
#include "rules/fen.h"
#include "rules/movegen.h"

namespace {

struct AttackCase {
  const char* name;
  const char* fen;
  bool redAttacksBlack;
  bool blackAttacksRed;
};

TEST_F(CoreTest, KingAttacksByEveryPieceType) {
  const AttackCase cases[] = {
      {"kings facing", "4k4/9/9/9/9/9/9/9/9/4K4 w", true, true},
      {"kings with a piece between", "4k4/9/9/9/4n4/9/9/9/9/4K4 w", false, false},
      {"cannon with one screen", "4k4/4a4/9/9/9/9/9/4C4/9/3K5 b", true, false},
      {"cannon without a screen", "4k4/9/9/9/9/9/9/4C4/9/3K5 b", false, false},
      {"cannon with two screens", "4k4/4a4/4P4/9/9/9/9/4C4/9/3K5 b", false, false},
      {"rook behind a screen", "4k4/4a4/9/9/9/9/9/4R4/9/3K5 b", false, false},
      {"rook on the row", "R2k5/9/9/9/9/9/9/9/9/4K4 b", true, false},
      {"knight", "3k5/9/4N4/9/9/9/9/9/9/4K4 b", true, false},
      {"knight with its leg blocked", "3k5/4a4/4N4/9/9/9/9/9/9/4K4 b", false, false},
      {"red pawn below the black king", "4k4/4P4/9/9/9/9/9/9/9/3K5 b", true, false},
      {"red pawn beside the black king", "4k4/3P5/9/9/9/9/9/9/9/3K5 b", false, false},
      {"red pawn on the king's row", "3kP4/9/9/9/9/9/9/9/9/4K4 b", true, false},
      {"black pawn above the red king", "4k4/9/9/9/9/9/9/9/3p5/3K5 w", false, true},
      {"black pawn below the red king", "5k3/9/9/9/9/9/9/3K5/3p5/9 w", false, false},
  };
  for (const AttackCase& c : cases) {
    SetPositionFromFen(c.fen, false);
    EXPECT_EQ(IsAttackingKing(Red), c.redAttacksBlack) << c.name;
    EXPECT_EQ(IsAttackingKing(Black), c.blackAttacksRed) << c.name;
    EXPECT_EQ(IsAttackingKingOnBoard(DisplayPosition, Red), c.redAttacksBlack) << c.name;
  }
}

TEST_F(CoreTest, FindKingAttackerLeavesOutTheFacingKing) {
  SetPositionFromFen("4k4/9/9/9/9/9/9/9/9/4K4 w", false);
  Square sq;
  EXPECT_EQ(FindKingAttacker(Position.PieceSquare[BlackKing], Red, sq), NoPiece);
  EXPECT_EQ(FindAttackerOfKing(Red, sq), RedKing);
  EXPECT_EQ(sq, Position.PieceSquare[RedKing]);
}

// Brute force: the moves of a side that capture the other king are exactly its attackers.
std::vector<Move> KingCapturesByBruteForce(int side) {
  std::vector<Move> out;
  MoveSlot moves[MaxSideMoves];
  int n = GenerateAllMoves(side, moves);
  for (int i = 0; i < n; ++i)
    if (MoveTo(moves[i]) == Position.PieceSquare[KingOf(side ^ 1)]) out.push_back(Move(moves[i]));
  // The king-facing capture is not a generated move.
  if (int k = Position.PieceSquare[KingOf(side)], other = Position.PieceSquare[KingOf(side ^ 1)];
      FileOf(k) == FileOf(other)) {
    MoveSlot list[20];
    int m = GeneratePieceMovesOnBoard(Position, KingOf(side), list);
    for (int i = 0; i < m; ++i)
      if (MoveTo(list[i]) == other) out.push_back(Move(list[i]));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(CoreTest, AttackQueriesAgreeWithBruteForceAlongRandomGames) {
  std::mt19937 rng(7);
  int attacked = 0;
  for (int game = 0; game < 30; ++game) {
    NewGamePosition();
    for (int ply = 0; ply < 200 && PlayRandomMove(rng); ++ply) {
      // Look from both sides, also at the side that may not be attacked in a real game.
      for (int side : {Red, Black}) {
        std::vector<Move> expected = KingCapturesByBruteForce(side);
        MoveSlot list[16];
        int n = GenerateKingCaptures(side, list);
        std::vector<Move> got(list, list + n);
        for (Move& m : got) m = Move(m);
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, expected) << WritePositionFen() << " side " << side;
        ASSERT_EQ(IsAttackingKing(side), !expected.empty()) << WritePositionFen();
        Square sq;
        PieceId attacker = FindAttackerOfKing(side, sq);
        ASSERT_EQ(attacker != NoPiece, !expected.empty());
        if (attacker != NoPiece) EXPECT_EQ(Position.Board[sq], attacker);
        attacked += !expected.empty();
      }
    }
  }
  EXPECT_GT(attacked, 100);  // the games did reach checks
}

// Any square: a side attacks it when one of its pieces could capture an enemy standing there.
bool AttackedByBruteForce(int sq, int side, bool shortRange, int ignored) {
  BoardArrays b = Position;
  int occupant = b.Board[sq];
  if (occupant != NoPiece) {
    b.PieceSquare[occupant] = 0;
  } else {
    b.RowBits[RowOf(sq)] ^= RowBitOfSquare[sq];
    b.FileBits[FileOf(sq)] ^= FileBitOfSquare[sq];
  }
  // Generation only looks at the colour of a target: any id of the other side will do.
  b.Board[sq] = SidePiece(side ^ 1, Pawn5);
  for (int id = SideFirstPiece[side]; id <= SideLastPiece[side]; ++id) {
    int from = b.PieceSquare[id];
    if (!from || from == ignored) continue;
    int type = PieceTypeOfId[id];
    if (!shortRange && (type == King || type == Advisor || type == Bishop)) continue;
    MoveSlot list[20];
    int n = GeneratePieceMovesOnBoard(b, PieceId(id), list);
    for (int i = 0; i < n; ++i)
      if (MoveTo(list[i]) == sq) return true;
  }
  return false;
}

TEST_F(CoreTest, SquareAttackQueriesAgreeWithBruteForce) {
  std::mt19937 rng(11);
  for (int game = 0; game < 12; ++game) {
    NewGamePosition();
    for (int ply = 0; ply < 120 && PlayRandomMove(rng); ++ply) {
      if (ply % 7) continue;
      for (int sq = 0; sq < 256; ++sq) {
        if (!OnBoard[sq]) continue;
        for (int side : {Red, Black}) {
          // Kings are left out: the brute force would count the facing capture.
          if (Position.Board[sq] == KingOf(side ^ 1)) continue;
          ASSERT_EQ(IsSquareAttacked(sq, side), AttackedByBruteForce(sq, side, false, -1))
              << WritePositionFen() << " sq " << sq << " side " << side;
          ASSERT_EQ(IsSquareAttackedByAny(sq, side), AttackedByBruteForce(sq, side, true, -1))
              << WritePositionFen() << " sq " << sq << " side " << side;
          int ignored = Position.PieceSquare[SidePiece(side, Rook1)];
          if (ignored)
            ASSERT_EQ(IsSquareAttackedIgnoring(sq, side, ignored), AttackedByBruteForce(sq, side, true, ignored))
                << WritePositionFen() << " sq " << sq << " side " << side;
          ASSERT_EQ(FindSquareAttacker(sq, side) != NoPiece, IsSquareAttackedByAny(sq, side));
        }
      }
    }
  }
}

TEST_F(CoreTest, LeavesKingAttackedRestoresTheTables) {
  SetPositionFromFen("3k5/9/9/9/4c4/9/9/4N4/4A4/4K4 w", false);
  BoardArrays before = Position;
  EXPECT_TRUE(LeavesKingAttacked(MoveFromText("e2c3"), Red));
  EXPECT_FALSE(LeavesKingAttacked(MoveFromText("e2e3"), Red));
  EXPECT_EQ(0, std::memcmp(&before, static_cast<BoardArrays*>(&Position), sizeof before));
}

}  // namespace
