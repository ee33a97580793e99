/*
 * Tests MakeMove, UnmakeMove, the null-move pair and MakeMoveOnBoard on the shared Position.
 * Random games make and unmake every pseudo-legal move at each ply. A refusal must happen exactly
 * when the move leaves its own king attacked. Board, piece squares, row and file bits, side to
 * move and the record pointer must come back bit for bit. Every record's key and value must equal
 * the from-scratch computations. Smaller cases cover refused moves, captures, the lastIrreversible
 * link and moves made on a copy.
 */
#include "rules/makemove.h"

#include <cstring>
#include <random>

#include "core_fixture.h"
#include "random_play.h"
#include "rules/attack.h"
#include "rules/fen.h"
#include "rules/movegen.h"

namespace {

// Only the arrays a move changes, plus the side to move, are compared; keys and records are
// checked through CurrentRecord.
bool SameBoard(const BoardArrays& a, const BoardArrays& b) {
  return std::memcmp(a.Board, b.Board, sizeof a.Board) == 0 &&
         std::memcmp(a.PieceSquare, b.PieceSquare, sizeof a.PieceSquare) == 0 &&
         std::memcmp(a.RowBits, b.RowBits, sizeof a.RowBits) == 0 &&
         std::memcmp(a.FileBits, b.FileBits, sizeof a.FileBits) == 0 && a.SideToMove == b.SideToMove;
}

// Casting to the BoardArrays base copies just that part of Position, so a snapshot can be compared
// after later moves.
BoardArrays Snapshot() { return static_cast<const BoardArrays&>(Position); }

// Along long random games: every make and unmake restores the tables exactly, and the
// incremental key and value of every record equal those computed from scratch.
TEST_F(CoreTest, RandomGamesKeepKeysValuesAndTablesExact) {
  // A fixed seed makes the same games repeat on every run.
  std::mt19937 rng(2026);
  for (int game = 0; game < 40; ++game) {
    NewGamePosition();
    for (int ply = 0; ply < 300; ++ply) {
      ASSERT_EQ(Position.CurrentRecord->key, ComputeKey(Position)) << "game " << game << " ply " << ply;
      ASSERT_EQ(Position.CurrentRecord->value, ValueFromScratch()) << "game " << game << " ply " << ply;
      // The previous record's check flag must equal whether the side that just moved attacks the
      // opposing king.
      ASSERT_EQ(Position.CurrentRecord[-1].givesCheck, IsAttackingKing(Position.SideToMove ^ 1));

      // Every pseudo-legal move: made and unmade, or refused, the tables come back unchanged.
      BoardArrays before = Snapshot();
      MoveRecord* record = Position.CurrentRecord;
      MoveSlot moves[MaxSideMoves];
      int n = GenerateAllMoves(Position.SideToMove, moves);
      for (int i = 0; i < n; ++i) {
        // This is computed before MakeMove, since a made move changes the board it reads.
        bool exposesKing = LeavesKingAttacked(moves[i], before.SideToMove);
        // MakeMove returns true when it refuses a move. A refused move must equal one that exposes
        // the king, so a refusal must leave nothing to unmake.
        bool refused = MakeMove(&moves[i]);
        EXPECT_EQ(refused, exposesKing);
        if (!refused) {
          EXPECT_EQ(Position.CurrentRecord->key, ComputeKey(Position));
          UnmakeMove();
          // After UnmakeMove, MovingPiece must name the piece that stood on the from-point before
          // the move.
          EXPECT_EQ(MovingPiece, before.Board[MoveFrom(moves[i])]);
        }
        ASSERT_TRUE(SameBoard(before, Snapshot()));
        ASSERT_EQ(Position.CurrentRecord, record);
      }
      // A game ends once the record stack is more than 350 entries past its base, or when
      // PlayRandomMove plays nothing.
      if (Position.CurrentRecord - Position.MoveStack() > 350 || !PlayRandomMove(rng)) break;
    }
  }
}

// Each move is pseudo-legal but leaves Red's king attacked, for example a pinned piece leaving its
// line or the king stepping onto the file of the facing king. MakeMove must refuse it and leave
// the tables and record pointer as they were.
TEST_F(CoreTest, MovesThatExposeTheKingAreRefusedWithoutTrace) {
  struct Case { const char* name; const char* fen; const char* move; };
  const Case cases[] = {
      {"rook", "3k5/9/9/9/9/9/9/3r5/3N5/3K5 w", "d1b2"},
      {"cannon keeps one screen", "3k5/9/9/9/4c4/9/9/4N4/4A4/4K4 w", "e2c3"},
      {"knight leg freed", "3k5/9/9/9/9/9/9/5n3/5R3/4K4 w", "f1i1"},
      {"pawn", "3k5/9/9/9/9/9/9/9/4p4/3K5 w", "d0e0"},
      {"kings facing", "4k4/9/9/9/9/9/9/9/9/3K5 w", "d0e0"},
      {"facing after the blocker leaves", "4k4/9/9/9/9/9/9/9/4R4/4K4 w", "e1a1"},
  };
  for (const Case& c : cases) {
    SetPositionFromFen(c.fen, false);
    MoveSlot move = MoveFromText(c.move);
    ASSERT_TRUE(IsPseudoLegal(Position.SideToMove, move)) << c.name;
    BoardArrays before = Snapshot();
    MoveRecord* record = Position.CurrentRecord;
    EXPECT_TRUE(MakeMove(&move)) << c.name;
    EXPECT_TRUE(SameBoard(before, Snapshot())) << c.name;
    EXPECT_EQ(Position.CurrentRecord, record) << c.name;
  }
}

// The cannon now stands on the captured point, so that point's file bit stays set. The capture is
// irreversible, so its record's lastIrreversible points to itself.
TEST_F(CoreTest, CaptureClearsTheVictimAndKeepsTheOccupancyBit) {
  SetPositionFromFen("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", false);
  MoveSlot capture = MoveFromText("b2b9");  // cannon takes the knight
  int victim = Position.Board[MoveTo(capture)];
  ASSERT_FALSE(MakeMove(&capture));
  EXPECT_EQ(Position.PieceSquare[victim], 0);
  EXPECT_TRUE(Position.FileBits[FileOf(MoveTo(capture))] & FileBitOfSquare[MoveTo(capture)]);
  EXPECT_EQ(Position.CurrentRecord[-1].captured, victim);
  EXPECT_EQ(Position.CurrentRecord[-1].lastIrreversible, Position.CurrentRecord - 1);
  UnmakeMove();
  EXPECT_EQ(Position.PieceSquare[victim], MoveTo(capture));
}

TEST_F(CoreTest, QuietMovesCarryTheLastIrreversibleRecordAndNullMovesEndIt) {
  NewGamePosition();
  ASSERT_FALSE(MakeMove(MoveFromText("h2e2")));
  ASSERT_FALSE(MakeMove(MoveFromText("h9g7")));
  // Two quiet moves carry the first record's lastIrreversible forward unchanged.
  EXPECT_EQ(Position.MoveStack()[1].lastIrreversible, Position.MoveStack()[0].lastIrreversible);
  ZobristKey key = Position.CurrentRecord->key;
  int32_t value = Position.CurrentRecord->value;
  // A null move negates the value, which is kept from the mover's side. Two null moves toggle the
  // side twice, so the key returns to what it was.
  MakeNullMove();
  EXPECT_EQ(Position.CurrentRecord[-1].lastIrreversible, Position.CurrentRecord - 1);
  EXPECT_EQ(Position.CurrentRecord->value, -value);
  MakeNullMove();
  EXPECT_EQ(Position.CurrentRecord->key, key);
  UnmakeNullMove();
  UnmakeNullMove();
  EXPECT_EQ(Position.SideToMove, Red);
  EXPECT_EQ(Position.CurrentRecord->key, key);
}

// MakeMoveOnBoard applies the move to the caller's arrays only, leaving the live Position
// untouched. It refuses e1a1 because the rook leaving the e file lets the kings face each other,
// and the refused copy stays unchanged.
TEST_F(CoreTest, MakeMoveOnBoardWorksOnTheCallersArraysOnly) {
  NewGamePosition();
  BoardArrays copy = DisplayPosition;
  BoardArrays live = Snapshot();
  MoveSlot move = MoveFromText("h2e2");
  EXPECT_FALSE(MakeMoveOnBoard(&move, copy));
  EXPECT_EQ(copy.Board[MoveTo(move)], live.Board[MoveFrom(move)]);
  EXPECT_TRUE(SameBoard(live, Snapshot()));

  SetPositionFromFen("4k4/9/9/9/9/9/9/9/4R4/4K4 w", false);
  copy = DisplayPosition;
  BoardArrays untouched = copy;
  move = MoveFromText("e1a1");
  EXPECT_TRUE(MakeMoveOnBoard(&move, copy));
  EXPECT_TRUE(SameBoard(copy, untouched));
}

}  // namespace
