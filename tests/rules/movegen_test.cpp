#include "rules/movegen.h"

#include <algorithm>
#include <random>
#include <set>

#include <cstring>

#include "core_fixture.h"
#include "random_play.h"
#include "rules/attack.h"
#include "rules/fen.h"

namespace {

std::set<Move> AsSet(const MoveSlot* list, int n) {
  std::set<Move> out;
  for (int i = 0; i < n; ++i) out.insert(Move(list[i]));
  return out;
}

TEST_F(CoreTest, StartPositionMoveCounts) {
  NewGamePosition();
  MoveSlot list[MaxSideMoves];
  EXPECT_EQ(GenerateAllMoves(Red, list), 44);
  int captures = GenerateCaptures(Red, list);
  ASSERT_EQ(captures, 2);
  for (int i = 0; i < captures; ++i) EXPECT_EQ(PieceTypeOfId[Position.Board[MoveTo(list[i])]], Knight);
  EXPECT_EQ(GenerateQuietMoves(Red, list), 42);
}

// Along random games, for both sides: captures and quiet moves split all moves exactly, the
// one-piece generator and the single-move test agree with the full generator over every
// possible from/to pair.
TEST_F(CoreTest, GeneratorsAgreeWithEachOtherAlongRandomGames) {
  std::mt19937 rng(3);
  for (int game = 0; game < 15; ++game) {
    NewGamePosition();
    for (int ply = 0; ply < 160 && PlayRandomMove(rng); ++ply) {
      for (int side : {Red, Black}) {
        MoveSlot all[MaxSideMoves], caps[MaxSideMoves], quiet[MaxSideMoves];
        int nAll = GenerateAllMoves(side, all);
        int nCaps = GenerateCaptures(side, caps);
        int nQuiet = GenerateQuietMoves(side, quiet);
        std::set<Move> allSet = AsSet(all, nAll);
        ASSERT_EQ(allSet.size(), size_t(nAll)) << "duplicates in " << WritePositionFen();
        ASSERT_EQ(nCaps + nQuiet, nAll);
        for (int i = 0; i < nCaps; ++i) ASSERT_NE(Position.Board[MoveTo(caps[i])], NoPiece);
        for (int i = 0; i < nQuiet; ++i) ASSERT_EQ(Position.Board[MoveTo(quiet[i])], NoPiece);
        std::set<Move> joined = AsSet(caps, nCaps);
        joined.merge(AsSet(quiet, nQuiet));
        ASSERT_EQ(joined, allSet);

        std::set<Move> byPiece;
        for (int id = SideFirstPiece[side]; id <= SideLastPiece[side]; ++id) {
          MoveSlot list[20];
          int n = GeneratePieceMovesOnBoard(Position, PieceId(id), list);
          for (int i = 0; i < n; ++i)
            if (id != KingOf(side) || Position.Board[MoveTo(list[i])] != KingOf(side ^ 1))  // not the facing capture
              byPiece.insert(Move(list[i]));
        }
        ASSERT_EQ(byPiece, allSet) << WritePositionFen();

        if (ply % 10 == 0) {
          for (int from = 0x33; from <= 0xCB; ++from) {
            if (!OnBoard[from]) continue;
            for (int to = 0x33; to <= 0xCB; ++to) {
              if (!OnBoard[to]) continue;
              Move m = Move(ComposeMove(from, to));
              ASSERT_EQ(IsPseudoLegal(side, m), allSet.count(m) == 1) << WritePositionFen() << " " << from << "-" << to;
            }
          }
        }
      }
    }
  }
}

TEST_F(CoreTest, BlockedLegsEyesAndScreens) {
  struct Case { const char* name; const char* fen; const char* move; bool generated; };
  const Case cases[] = {
      {"knight over a free leg", "3k5/9/9/9/9/9/9/9/4N4/4K4 w", "e1d3", true},
      {"knight over a blocked leg", "3k5/9/9/9/9/9/9/4R4/4N4/4K4 w", "e1d3", false},
      {"bishop over a free eye", "3k5/9/9/9/9/9/9/9/9/2B1K4 w", "c0e2", true},
      {"bishop over a blocked eye", "3k5/9/9/9/9/9/9/9/3N5/2B1K4 w", "c0e2", false},
      {"bishop across the river", "3k5/9/9/9/9/2B6/9/9/9/4K4 w", "c4e6", false},
      {"cannon without a screen", "3k5/9/9/9/9/9/9/9/r8/C3K4 w", "a0a1", false},
      {"cannon over one screen", "3k5/r8/9/9/9/9/9/R8/9/C3K4 w", "a0a8", true},
      {"cannon takes only the first beyond", "r2k5/n8/9/9/9/9/9/R8/9/C3K4 w", "a0a9", false},
      {"pawn before the river sideways", "3k5/9/9/9/9/9/P8/9/9/4K4 w", "a3b3", false},
      {"pawn across the river sideways", "3k5/9/9/9/P8/9/9/9/9/4K4 w", "a5b5", true},
      {"pawn backwards", "3k5/9/9/9/P8/9/9/9/9/4K4 w", "a5a4", false},
      {"pawn on the last row forward", "P2k5/9/9/9/9/9/9/9/9/4K4 w", "a9a8", false},
  };
  for (const Case& c : cases) {
    SetPositionFromFen(c.fen, false);
    MoveSlot list[MaxSideMoves];
    std::set<Move> moves = AsSet(list, GenerateAllMoves(Red, list));
    Move m = Move(MoveFromText(c.move));
    EXPECT_EQ(moves.count(m) == 1, c.generated) << c.name;
    EXPECT_EQ(IsPseudoLegal(Red, m), c.generated) << c.name;
  }
}

TEST_F(CoreTest, PlayerMoveValidation) {
  SetPositionFromFen("3k5/9/9/9/9/9/9/3r5/3N5/3K5 w", false);
  BoardArrays b = DisplayPosition;
  EXPECT_TRUE(IsPlayerMoveValid(MoveFromText("d1b2"), b, Red, false));
  EXPECT_FALSE(IsPlayerMoveValid(MoveFromText("d1b2"), b, Red, true));  // pinned by the rook
  EXPECT_TRUE(IsPlayerMoveValid(MoveFromText("d0e0"), b, Red, true));
  EXPECT_FALSE(IsPlayerMoveValid(MoveFromText("d1d1"), b, Red, true));
  EXPECT_FALSE(IsPlayerMoveValid(MoveFromText("d2d3"), b, Red, true));  // not Red's piece
  EXPECT_FALSE(IsPlayerMoveValid(MoveFromText("a0a1"), b, Red, true));  // empty point
  EXPECT_FALSE(IsPlayerMoveValid(MoveFromText("d1d3"), b, Red, true));  // not a knight move

  // The king may take the other king across an open file.
  SetPositionFromFen("4k4/9/9/9/9/9/9/9/9/4K4 w", false);
  b = DisplayPosition;
  MoveSlot list[20];
  int n = GeneratePieceMovesOnBoard(b, RedKing, list);
  EXPECT_EQ(AsSet(list, n).count(Move(ComposeMove(SquareAt(4, 9), SquareAt(4, 0)))), 1u);
}

TEST_F(CoreTest, NoLegalMoveForMateAndStalemate) {
  struct Case { const char* fen; bool none; };
  const Case cases[] = {
      {"3k5/9/9/3R5/9/9/3C5/9/9/4K4 b", true},   // double check, mate
      {"3k5/4P4/9/9/9/9/9/9/9/4K4 b", true},     // every move walks into check
      {"4k4/9/9/9/9/9/9/9/4R4/3K5 b", false},    // in check, can step aside
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", false},
  };
  for (const Case& c : cases) {
    SetPositionFromFen(c.fen, false);
    BoardArrays before = Position;
    EXPECT_EQ(HasNoLegalMove(Position.SideToMove), c.none) << c.fen;
    EXPECT_EQ(0, std::memcmp(&before, static_cast<BoardArrays*>(&Position), sizeof before));
  }
}

}  // namespace
