#include "rules/evasions.h"

#include <algorithm>
#include <ostream>
#include <random>
#include <set>
#include <vector>

#include "core_fixture.h"
#include "random_play.h"
#include "rules/attack.h"
#include "rules/fen.h"
#include "rules/perft.h"
#include "rules/perft_evasions.h"

namespace {

std::multiset<Move> AsMultiset(const MoveSlot* list, int n) {
  std::multiset<Move> out;
  for (int i = 0; i < n; ++i) out.insert(Move(list[i]));
  return out;
}

std::set<Move> AsSet(const MoveSlot* list, int n) {
  std::set<Move> out;
  for (int i = 0; i < n; ++i) out.insert(Move(list[i]));
  return out;
}

Move M(const char* text) { return Move(MoveFromText(text)); }

std::set<Move> LegalMoves(int side) {
  MoveSlot list[MaxSideMoves];
  const int n = GenerateAllMoves(side, list);
  std::set<Move> out;
  for (int i = 0; i < n; ++i)
    if (!LeavesKingAttacked(list[i], side)) out.insert(Move(list[i]));
  return out;
}

int Checkers(int side, MoveSlot* list) { return GenerateKingCaptures(side ^ 1, list); }

// Positions met along random games, from both the opening and later plies.
template <typename Visit>
void ForRandomPositions(unsigned seed, int games, Visit visit) {
  std::mt19937 rng(seed);
  for (int game = 0; game < games; ++game) {
    NewGamePosition();
    for (int ply = 0; ply < 200 && PlayRandomMove(rng); ++ply) visit();
  }
}

// ---- perft through the evasion generator ----

struct PerftCase {
  const char* name;
  const char* fen;
  std::vector<uint64_t> counts;  // depth 1, 2, ...
};
void PrintTo(const PerftCase& c, std::ostream* os) { *os << c.name; }

// Counts checked against an independent variant engine. Every position but the first
// three has the side to move in check.
const PerftCase EvasionCases[] = {
    {"StartPosition", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", {44, 1920, 79666}},
    {"Middlegame", "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w", {38, 1128, 43929}},
    {"ScreensBothColours", "3akc3/4a4/4b4/9/2r1C1R2/9/9/4c4/4A4/3AK4 w", {4, 130, 2635, 90687}},
    {"RookFileCheck", "3akab2/9/2n4c1/r8/2b1R4/9/9/9/9/3K5 b", {8, 122, 4487, 68643}},
    {"RookRowCheck", "3a1a3/R3k4/9/2n6/9/3c5/9/9/9/3K5 b", {5, 73, 1499, 22870}},
    {"RookCheckCrowded", "2bakab2/9/1cn1R1nc1/p1p3p1p/9/9/P1P1P1P1P/1C5C1/9/1NBAKABNR b", {8, 286, 8746, 370314}},
    {"KnightCheckLegAndCapture", "4k4/r8/3N5/2n6/9/3P5/9/3c5/9/3K5 b", {6, 48, 1458, 12568}},
    {"CannonOwnKnightScreen", "4k4/9/4n4/9/9/4C4/9/9/9/3K5 b", {9, 160, 1205, 20031}},
    {"CannonOwnRookScreen", "4k4/4r4/9/9/9/4C4/9/9/9/3K5 b", {10, 146, 2621, 39542}},
    {"CannonOwnCannonScreenJumps", "4k4/9/4c4/9/9/4C4/9/4R4/9/3K5 b", {10, 245, 3234, 93405}},
    {"CannonOwnBishopScreen", "4k4/9/4b4/9/9/9/4C4/9/9/3K5 b", {5, 88, 352, 6025}},
    {"CannonOwnPawnScreen", "3ak4/9/9/4p4/9/9/4C4/9/9/3K5 b", {2, 31, 120, 2027}},
    {"CannonEnemyScreen", "3ak4/9/4N4/9/4C4/9/9/9/9/3K5 b", {1, 23, 75, 1751}},
    {"PawnSideCheck", "r2Pk4/9/9/9/9/9/9/9/9/3K5 b", {3, 7, 86, 279}},
    {"RookAndCannonOnOneFile", "r3k4/9/9/4R4/9/4C4/9/9/9/3K5 b", {1, 27, 350, 9857}},
    {"TwoCannonsDouble", "3a1a3/C1n1k4/9/4p4/9/4C4/9/9/9/3K5 b", {1, 28, 110, 3245}},
    {"KnightAndCannonDouble", "4k4/6N2/4n4/9/9/4C4/9/9/9/3K5 b", {2, 40, 286, 5835}},
    {"KnightAndRookDouble", "3k5/9/4N4/9/9/9/9/9/9/3RK4 b", {1, 14, 13, 242}},
    {"RedRookRowCheck", "3k5/9/9/9/3C5/9/2N6/9/r3K4/3A1A3 w", {5, 73, 1499, 22870}},
    {"RedKnightCheck", "3k5/9/9/9/9/9/9/5n3/4A3R/4K4 w", {3, 19, 282, 1998}},
    {"RedPawnCheck", "3k5/9/9/9/9/9/9/9/4p4/3AK4 w", {3, 8, 19, 52}},
    {"RedCannonOwnRookScreen", "3k5/9/9/9/4c4/9/9/4R4/9/4K4 w", {10, 145, 2617, 39348}},
};

class PerftEvasionsTest : public CoreTest, public ::testing::WithParamInterface<PerftCase> {};

TEST_P(PerftEvasionsTest, MatchesReferenceAndPlainPerft) {
  const PerftCase& c = GetParam();
  SetPositionFromFen(c.fen, false);
  for (size_t d = 0; d < c.counts.size(); ++d) {
    EXPECT_EQ(Perft(int(d + 1)), c.counts[d]) << "plain, depth " << d + 1;
    EXPECT_EQ(PerftEvasions(int(d + 1)), c.counts[d]) << "evasions, depth " << d + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, PerftEvasionsTest, ::testing::ValuesIn(EvasionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whenever a random game reaches a check, the evasion tree equals the full tree, and the
// legal evasion list is exactly the legal move set (double checks included).
TEST_F(CoreTest, EvasionsAnswerEveryCheckOfRandomGames) {
  int checks = 0, doubleChecks = 0;
  ForRandomPositions(11, 120, [&] {
    const int side = Position.SideToMove;
    MoveSlot checkers[MaxCheckers];
    const int checkerCount = Checkers(side, checkers);
    if (!checkerCount) return;
    ++checks;
    doubleChecks += checkerCount > 1;
    const char* fen = WritePositionFen();

    MoveSlot list[MaxSideMoves];
    const int n1 = GenerateEvasions(side, checkers, checkerCount, list, EvadeCapture);
    const int n6 = GenerateEvasions(side, checkers, checkerCount, list + n1, EvadeInterpose | EvadeKingSteps);
    const std::multiset<Move> all = AsMultiset(list, n1 + n6);
    EXPECT_EQ(std::set<Move>(all.begin(), all.end()).size(), all.size()) << "duplicates in " << fen;
    const int checker = MoveFrom(checkers[0]);
    for (int i = 0; i < n1; ++i) EXPECT_EQ(MoveTo(list[i]), checker) << fen;
    for (int i = n1; i < n1 + n6; ++i) EXPECT_NE(MoveTo(list[i]), checker) << fen;
    for (int i = 0; i < n1 + n6; ++i) EXPECT_TRUE(IsPseudoLegal(side, list[i])) << fen;

    const int legal = ListLegalEvasions(side, list);
    EXPECT_EQ(AsSet(list, legal), LegalMoves(side)) << fen;
    EXPECT_EQ(PerftEvasions(2), Perft(2)) << fen;
  });
  EXPECT_GT(checks, 200);
  EXPECT_GT(doubleChecks, 0);
}

// ---- the modes on small positions ----

struct ModeCase {
  const char* name;
  const char* fen;
  int mode;
  std::vector<const char*> moves;  // exactly these, in any order
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

const ModeCase ModeCases[] = {
    // Rook on the row: only arrivals across it (file moves, knights), never along the row.
    {"RookRowInterpose", "3a1a3/R3k4/9/2n6/9/3c5/9/9/9/3K5 b", EvadeInterpose, {"d4d8", "c6b8", "c6d8"}},
    {"RookRowCapture", "3a1a3/R3k4/9/2n6/9/3c5/9/9/9/3K5 b", EvadeCapture, {}},
    // Mode 4 gives every king step; those along the checking row are left to MakeMove.
    {"RookRowKingSteps", "3a1a3/R3k4/9/2n6/9/3c5/9/9/9/3K5 b", EvadeKingSteps, {"e8e9", "e8e7", "e8d8", "e8f8"}},
    // An own screen leaves the line by any move, its captures included; the cannon's
    // jump over the checker leaves it too.
    {"OwnCannonScreen", "4k4/9/4c4/9/9/4C4/9/4R4/9/3K5 b", EvadeInterpose,
     {"e7a7", "e7b7", "e7c7", "e7d7", "e7f7", "e7g7", "e7h7", "e7i7", "e7e2"}},
    {"OwnKnightScreen", "4k4/9/4n4/9/9/4C4/9/9/9/3K5 b", EvadeInterpose,
     {"e7c8", "e7c6", "e7d5", "e7f5", "e7g6", "e7g8", "e7d9", "e7f9"}},
    // An enemy screen gives nothing itself; the empty point beside the king takes a block.
    {"EnemyScreen", "3ak4/9/4N4/9/4C4/9/9/9/9/3K5 b", EvadeInterpose, {"d9e8"}},
    // A knight: blocks on its leg, and its capture.
    {"KnightLeg", "4k4/r8/3N5/2n6/9/3P5/9/3c5/9/3K5 b", EvadeInterpose, {"a8d8", "c6d8"}},
    {"KnightCapture", "4k4/r8/3N5/2n6/9/3P5/9/3c5/9/3K5 b", EvadeCapture, {"d2d7"}},
    // A checker next to the king in its palace: mode 1 lets the king take it, mode 4 not.
    {"PawnBesideCapture", "r2Pk4/9/9/9/9/9/9/9/9/3K5 b", EvadeCapture, {"a9d9", "e9d9"}},
    {"PawnBesideKingSteps", "r2Pk4/9/9/9/9/9/9/9/9/3K5 b", EvadeKingSteps, {"e9f9", "e9e8"}},
    {"PawnBesideNoBlock", "r2Pk4/9/9/9/9/9/9/9/9/3K5 b", EvadeInterpose, {}},
};

class EvasionModeTest : public CoreTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(EvasionModeTest, YieldsExactlyTheseMoves) {
  const ModeCase& c = GetParam();
  SetPositionFromFen(c.fen, false);
  MoveSlot checkers[MaxCheckers];
  const int checkerCount = Checkers(Position.SideToMove, checkers);
  ASSERT_EQ(checkerCount, 1);
  MoveSlot list[MaxSideMoves];
  const int n = GenerateEvasions(Position.SideToMove, checkers, checkerCount, list, c.mode);
  std::multiset<Move> expected;
  for (const char* text : c.moves) expected.insert(M(text));
  EXPECT_EQ(AsMultiset(list, n), expected);
}

INSTANTIATE_TEST_SUITE_P(Positions, EvasionModeTest, ::testing::ValuesIn(ModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreTest, ListLegalEvasionsIsEmptyWithoutCheck) {
  NewGamePosition();
  MoveSlot list[MaxSideMoves];
  EXPECT_EQ(ListLegalEvasions(Red, list), 0);
  EXPECT_EQ(ListLegalEvasions(Black, list), 0);
}

// Under a double check only the king may move here; the list still gives that move
// rather than reporting no answer at all.
TEST_F(CoreTest, ListLegalEvasionsAnswersADoubleCheck) {
  SetPositionFromFen("r3k4/9/9/4R4/9/4C4/9/9/9/3K5 b", false);
  MoveSlot list[MaxSideMoves];
  const int n = ListLegalEvasions(Black, list);
  EXPECT_EQ(AsSet(list, n), std::set<Move>{M("e9f9")});
}

TEST_F(CoreTest, EvasionIsIllegalMatchesMakeMoveAndRefusesNonMoves) {
  SetPositionFromFen("4k4/4r4/9/9/9/4C4/9/9/9/3K5 b", false);
  EXPECT_FALSE(EvasionIsIllegal(MoveFromText("e8d8")));  // the screen leaves: check gone
  EXPECT_TRUE(EvasionIsIllegal(MoveFromText("e8e7")));   // stays on the line
  EXPECT_TRUE(EvasionIsIllegal(MoveFromText("a0a1")));   // an empty from-point
  EXPECT_TRUE(EvasionIsIllegal(MoveFromText("e9e8")));   // onto its own piece
  EXPECT_TRUE(EvasionIsIllegal(0));
}

// ---- the building blocks against the full generator ----

// For every point and both sides, the moves onto it are exactly those of the full generator.
TEST_F(CoreTest, MovesToSquareAgreeWithTheFullGenerator) {
  ForRandomPositions(5, 20, [] {
    for (int side : {Red, Black}) {
      MoveSlot all[MaxSideMoves];
      const int n = GenerateAllMoves(side, all);
      for (int t = 0; t < 256; ++t) {
        if (!OnBoard[t]) continue;
        std::set<Move> expected;
        for (int i = 0; i < n; ++i)
          if (MoveTo(all[i]) == t) expected.insert(Move(all[i]));
        MoveSlot list[MaxSideMoves];
        const int m = GenerateMovesToSquare(t, side, list, MaskAll);
        ASSERT_EQ(AsMultiset(list, m), std::multiset<Move>(expected.begin(), expected.end()))
            << WritePositionFen() << " side " << side << " target " << t;
      }
    }
  });
}

// Which mask bit a move of the piece on its from-point belongs to.
int MaskOfMove(MoveSlot slot) {
  const int from = MoveFrom(slot), to = MoveTo(slot);
  const int type = PieceTypeOfId[Position.Board[from]];
  const bool sameFile = FileOf(from) == FileOf(to);
  switch (type) {
    case Knight: return MaskKnight;
    case Advisor: case Bishop: return MaskAdvisorBishop;
    case Cannon:
      if (Position.Board[to] != NoPiece) return sameFile ? MaskCannonFile : MaskCannonRow;
      return sameFile ? MaskFile : MaskRow;
    default: return sameFile ? MaskFile : MaskRow;
  }
}

// Each mask picks out exactly its share of the piece's moves; the quiet variant keeps the
// moves onto empty points; the king variant drops only the capture on the excluded point.
TEST_F(CoreTest, MaskedPieceMovesSplitThePieceMoves) {
  std::mt19937 pick(9);
  ForRandomPositions(6, 20, [&] {
    for (int side : {Red, Black}) {
      MoveSlot all[MaxSideMoves];
      const int n = GenerateAllMoves(side, all);
      for (int id = SideFirstPiece[side]; id <= SideLastPiece[side]; ++id) {
        const int q = Position.PieceSquare[id];
        if (!q) continue;
        const int mask = int(pick() % 64);
        std::set<Move> expected, quiet;
        for (int i = 0; i < n; ++i) {
          if (MoveFrom(all[i]) != q || !(MaskOfMove(all[i]) & mask)) continue;
          expected.insert(Move(all[i]));
          if (ToSquareEmpty(all[i])) quiet.insert(Move(all[i]));
        }
        MoveSlot list[MaxSideMoves];
        int m = GeneratePieceMovesMasked(q, list, mask);
        ASSERT_EQ(AsMultiset(list, m), std::multiset<Move>(expected.begin(), expected.end()))
            << WritePositionFen() << " square " << q << " mask " << mask;
        m = GenerateQuietPieceMovesMasked(q, list, mask);
        ASSERT_EQ(AsMultiset(list, m), std::multiset<Move>(quiet.begin(), quiet.end()))
            << WritePositionFen() << " square " << q << " mask " << mask;
        for (Move excluded : expected) {
          m = GenerateKingStepsExcept(q, list, mask, MoveTo(excluded));
          std::set<Move> kept = expected;
          if (PieceTypeOfId[id] == King && !ToSquareEmpty(excluded)) kept.erase(excluded);
          ASSERT_EQ(AsSet(list, m), kept) << WritePositionFen() << " excluded " << int(MoveTo(excluded));
        }
      }
    }
  });
}

TEST_F(CoreTest, MovesToSquareOnTheOtherHalfBringNoAdvisorOrBishop) {
  // Each bishop stands two diagonal steps, eye empty, from a point across the river.
  SetPositionFromFen("3aka3/9/9/9/6b2/2B1P4/9/9/9/3AKA3 w", false);
  MoveSlot list[MaxSideMoves];
  EXPECT_EQ(GenerateMovesToSquare(0x67, Red, list, MaskAdvisorBishop), 0);
  EXPECT_EQ(GenerateMovesToSquare(0x97, Black, list, MaskAdvisorBishop), 0);
  EXPECT_EQ(GenerateMovesToSquare(0x47, Red, list, MaskAdvisorBishop), 0);
  EXPECT_EQ(GenerateMovesToSquare(0xB7, Black, list, MaskAdvisorBishop), 0);
  // On their own half they arrive, Red reading the table row-flipped.
  EXPECT_EQ(GenerateMovesToSquare(0xB7, Red, list, MaskAdvisorBishop), 2);
  EXPECT_EQ(GenerateMovesToSquare(0x47, Black, list, MaskAdvisorBishop), 2);
  EXPECT_EQ(GenerateMovesToSquare(0xA3, Red, list, MaskAdvisorBishop), 1);
}

TEST_F(CoreTest, BuildingBlocksRefuseBadPoints) {
  NewGamePosition();
  MoveSlot list[MaxSideMoves];
  for (int sq : {-1, 0, 0x20, 0xCC, 255, 256, 1000}) {
    EXPECT_EQ(GenerateMovesToSquare(sq, Red, list, MaskAll), 0);
    EXPECT_EQ(GeneratePieceMovesMasked(sq, list, MaskAll), 0);
    EXPECT_EQ(GenerateQuietPieceMovesMasked(sq, list, MaskAll), 0);
  }
  // A target holding an own piece is no destination.
  EXPECT_EQ(GenerateMovesToSquare(Position.PieceSquare[SidePiece(Red, Rook1)], Red, list, MaskAll), 0);
  const MoveSlot none = 0;
  EXPECT_EQ(GenerateEvasions(Red, &none, 0, list, 7), 0);
}

}  // namespace
