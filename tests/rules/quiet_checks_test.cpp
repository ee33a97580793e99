#include <ostream>
#include <random>
#include <set>
#include <string>

#include "core_fixture.h"
#include "random_play.h"
#include "rules/attack.h"
#include "rules/evasions.h"
#include "rules/fen.h"
#include "rules/move_tables.h"
#include "rules/movegen.h"

namespace {

std::set<Move> AsSet(const MoveSlot* list, int n) {
  std::set<Move> out;
  for (int i = 0; i < n; ++i) out.insert(Move(list[i]));
  return out;
}

// Whether the move, made on a copy of the board regardless of its own king, attacks the other king.
bool GivesCheckOnCopy(MoveSlot m, int side) {
  BoardArrays b = Position;
  const int from = MoveFrom(m), to = MoveTo(m);
  const int p = b.Board[from];
  b.PieceSquare[p] = Square(to);
  b.RowBits[RowOf(to)] ^= RowBitOfSquare[to];
  b.FileBits[FileOf(to)] ^= FileBitOfSquare[to];
  b.RowBits[RowOf(from)] ^= RowBitOfSquare[from];
  b.FileBits[FileOf(from)] ^= FileBitOfSquare[from];
  b.Board[to] = uint8_t(p);
  b.Board[from] = NoPiece;
  return IsAttackingKingOnBoard(b, side);
}

// Whether a legal quiet move gives one of the checks the generator is meant to find: a rook
// or cannon that moves or is uncovered, with the knight bit a knight that moves, or one
// uncovered by a rook or cannon sliding along its file off the knight's leg. Pawn checks and
// other ways of freeing a knight's leg are not among them.
bool IsWantedCheck(MoveSlot m, int side, bool knights) {
  const int from = MoveFrom(m), to = MoveTo(m);
  const int moverType = PieceTypeOfId[Position.Board[from]];
  if (MakeMove(m)) return false;
  const int k = Position.PieceSquare[KingOf(side ^ 1)];
  MoveSlot checkers[MaxCheckers];
  const int n = GenerateKingCaptures(side, checkers);
  bool wanted = false;
  for (int i = 0; i < n; ++i) {
    const int x = MoveFrom(checkers[i]);
    const int type = PieceTypeOfId[Position.Board[x]];
    if (type == Rook || type == Cannon) wanted = true;
    if (knights && type == Knight) {
      const bool slidOffLeg = (moverType == Rook || moverType == Cannon) && from == x + KnightLegOf(k - x) &&
                              FileOf(from) == FileOf(to);
      wanted |= x == to || slidOffLeg;
    }
  }
  UnmakeMove();
  return wanted;
}

// Along random games: every move generated is a quiet move of the side that gives check, and
// no wanted check is missing, with and without the knight checks.
TEST_F(CoreTest, QuietChecksAreSoundAndCompleteAlongRandomGames) {
  std::mt19937 rng(17);
  int wantedSeen = 0, knightSeen = 0;
  for (int game = 0; game < 60; ++game) {
    NewGamePosition();
    for (int ply = 0; ply < 200 && PlayRandomMove(rng); ++ply) {
      const int side = Position.SideToMove;
      const char* fen = WritePositionFen();
      MoveSlot quiet[MaxSideMoves];
      const int quietCount = GenerateQuietMoves(side, quiet);
      for (int mode : {0, QuietChecksKnights}) {
        MoveSlot list[MaxQuietChecks];
        const int n = GenerateQuietChecks(side, list, mode);
        ASSERT_LE(n, MaxQuietChecks);
        for (int i = 0; i < n; ++i) {
          const int id = Position.Board[MoveFrom(list[i])];
          ASSERT_TRUE(id < 32 && ColourOf(id) == side) << fen;
          EXPECT_TRUE(ToSquareEmpty(list[i])) << fen;
          EXPECT_TRUE(IsPseudoLegal(side, list[i])) << fen;
          EXPECT_TRUE(GivesCheckOnCopy(list[i], side)) << fen;
        }
        const std::set<Move> produced = AsSet(list, n);
        for (int i = 0; i < quietCount; ++i) {
          if (!IsWantedCheck(quiet[i], side, mode != 0)) continue;
          ++wantedSeen;
          knightSeen += mode != 0 && PieceTypeOfId[Position.Board[MoveFrom(quiet[i])]] == Knight;
          char text[5];
          MoveToText(quiet[i], text);
          EXPECT_TRUE(produced.count(Move(quiet[i]))) << fen << " mode " << mode << " misses " << text;
        }
      }
    }
  }
  EXPECT_GT(wantedSeen, 1000);
  EXPECT_GT(knightSeen, 50);
}

// GivesCheck and a CheckTest kept for the position answer most moves without moving anything;
// along random games, and for every move of the side to move (captures too), they must agree
// with the move shifted on a copy.
TEST_F(CoreTest, GivesCheckAgreesWithTheMoveShiftedOnACopy) {
  std::mt19937 rng(29);
  int checks = 0;
  for (int game = 0; game < 60; ++game) {
    NewGamePosition();
    for (int ply = 0; ply < 200 && PlayRandomMove(rng); ++ply) {
      const int side = Position.SideToMove;
      MoveSlot list[MaxSideMoves];
      const int n = GenerateAllMoves(side, list);
      const CheckTest test(side);
      for (int i = 0; i < n; ++i) {
        BoardArrays copy = Position;
        ShiftOnBoard(copy, MoveFrom(list[i]), MoveTo(list[i]));
        const bool expected = IsAttackingKingOnBoard(copy, side);
        checks += expected;
        char text[5];
        MoveToText(list[i], text);
        ASSERT_EQ(GivesCheck(list[i], side), expected) << WritePositionFen() << " " << text;
        ASSERT_EQ(test.Gives(list[i]), expected) << WritePositionFen() << " " << text;
      }
    }
  }
  EXPECT_GT(checks, 1000);
}

struct CheckCase {
  const char* name;
  const char* fen;  // Red to move
  const char* move;
  bool needsKnightBit;  // absent without it
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

const CheckCase CheckCases[] = {
    {"DirectRook", "4k4/9/9/9/R8/9/9/9/9/3K5 w", "a5e5", false},
    {"DirectCannonOverAScreen", "4k4/4a4/9/9/C8/9/9/9/9/3K5 w", "a5e5", false},
    {"ScreenForOwnCannon", "4k4/9/9/2N6/9/4C4/9/9/9/3K5 w", "c6e7", false},
    {"DiscoveredRook", "4k4/9/9/4N4/9/9/4R4/9/9/3K5 w", "e6c7", false},
    {"DiscoveredCannonFirstPieceLeaves", "4k4/9/9/4N4/4p4/9/4C4/9/9/3K5 w", "e6g7", false},
    {"DiscoveredCannonSecondPieceLeaves", "4k4/4a4/9/4N4/9/9/4C4/9/9/3K5 w", "e6c7", false},
    {"DirectKnight", "4k4/9/9/1N7/9/9/9/9/9/3K5 w", "b6c8", true},
    {"RookLeavesKnightLeg", "4k4/2NR5/9/9/9/9/9/9/9/3K5 w", "d8d5", true},
};

class QuietCheckCaseTest : public CoreTest, public ::testing::WithParamInterface<CheckCase> {};

// Each case read as written (Red checks) and upside down (Black checks, the move row-flipped).
TEST_P(QuietCheckCaseTest, GeneratesTheCheck) {
  const CheckCase& c = GetParam();
  for (bool upsideDown : {false, true}) {
    SetPositionFromFen(c.fen, upsideDown);
    const int side = Position.SideToMove;
    ASSERT_FALSE(IsAttackingKing(side)) << "the fixture must not start in check";
    std::string text = c.move;
    if (upsideDown) text[1] = char('9' - text[1] + '0'), text[3] = char('9' - text[3] + '0');
    const Move move = Move(MoveFromText(text.c_str()));
    ASSERT_TRUE(GivesCheckOnCopy(move, side)) << text;
    EXPECT_TRUE(GivesCheck(move, side)) << text;
    MoveSlot list[MaxQuietChecks];
    EXPECT_TRUE(AsSet(list, GenerateQuietChecks(side, list, QuietChecksKnights)).count(move)) << text;
    EXPECT_EQ(AsSet(list, GenerateQuietChecks(side, list, 0)).count(move), c.needsKnightBit ? 0u : 1u) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, QuietCheckCaseTest, ::testing::ValuesIn(CheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreTest, QuietChecksNeedAKingToCheck) {
  SetPositionFromFen("9/9/9/9/R8/9/9/9/9/3K5 w", false);
  MoveSlot list[MaxQuietChecks];
  EXPECT_EQ(GenerateQuietChecks(Red, list, QuietChecksKnights), 0);
}

}  // namespace
