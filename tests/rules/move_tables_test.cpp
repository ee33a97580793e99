#include "rules/move_tables.h"

#include <vector>

#include "core_fixture.h"
#include "eval/core_setup.h"
#include "rules/position.h"

namespace {

std::vector<const MoveNode*> Nodes(int kind, int sq) {
  std::vector<const MoveNode*> out;
  for (const MoveNode* n = MoveTable[kind][sq]; n && n->destination; ++n) out.push_back(n);
  return out;
}

TEST_F(CoreTest, RookOnEmptyLinesSlidesToBothEdgesAndCapturesNothing) {
  int sq = SquareAt(4, 5);
  const LineEntry& row = RowLine[FileOf(sq)][RowBitOfSquare[sq]];  // only its own bit set
  EXPECT_EQ(row.b[SlidePlus], 11);
  EXPECT_EQ(row.b[SlideMinus], 3);
  for (int b : {2, 3, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(row.b[b], FileOf(sq)) << b;
  const LineEntry& file = FileLine[RowOf(sq)][FileBitOfSquare[sq]];
  EXPECT_EQ(file.b[SlidePlus], 12 * 16);
  EXPECT_EQ(file.b[SlideMinus], 3 * 16);
  EXPECT_EQ(file.b[FirstPlus], RowOf(sq) * 16);

  const SliderEntry& r = RowSliderMoves[sq][RowBitOfSquare[sq]];
  const SliderEntry& f = FileSliderMoves[sq][FileBitOfSquare[sq]];
  EXPECT_EQ(r.quietCount + f.quietCount, 17);
  for (int i = 0; i < r.quietCount; ++i) {
    EXPECT_EQ(MoveFrom(r.quiet[i]), sq);
    EXPECT_EQ(r.quiet[i] >> 16, 0x8001u);
    if (i) EXPECT_LT(MoveTo(r.quiet[i - 1]), MoveTo(r.quiet[i]));  // increasing squares
  }
  EXPECT_EQ(r.rookTargetPlus, sq);
  EXPECT_EQ(r.cannonTargetMinus, sq);
}

TEST_F(CoreTest, LineEntriesFindFirstSecondAndThirdPieces) {
  // A cannon on file 3 (x 0) of a row with pieces at x 2, 5, 7 and 8.
  unsigned pattern = (1u << 0) | (1u << 2) | (1u << 5) | (1u << 7) | (1u << 8);
  const LineEntry& e = RowLine[3][pattern];
  EXPECT_EQ(e.b[SlidePlus], 4);
  EXPECT_EQ(e.b[FirstPlus], 5);
  EXPECT_EQ(e.b[SecondPlus], 8);
  EXPECT_EQ(e.b[ThirdPlus], 10);
  EXPECT_EQ(e.b[FirstMinus], 3);  // nothing to the left: the point itself
  EXPECT_EQ(e.slideMask, 1u << 1);
  EXPECT_EQ(e.firstMask, 1u << 2);
  EXPECT_EQ(e.secondMask, 1u << 5);
  EXPECT_EQ(e.thirdMask, 1u << 7);
  int sq = 5 * 16 + 3;
  const SliderEntry& s = RowSliderMoves[sq][pattern];
  EXPECT_EQ(s.cannonTargetPlus, 5 * 16 + 8);
  EXPECT_EQ(MoveTo(s.cannonCapturePlus), 5 * 16 + 8);
  EXPECT_EQ(s.rookTargetPlus, 5 * 16 + 5);
  EXPECT_EQ(s.quietCount, 1);
}

TEST_F(CoreTest, MoveGraphHasListsOnlyWhereAKindMayStand) {
  const int expectedPoints[7] = {9, 5, 7, 90, 90, 90, 63};
  for (int kind = 0; kind < 14; ++kind) {
    int points = 0;
    for (int sq = 1; sq < 256; ++sq) points += MoveTable[kind][sq] != nullptr;
    EXPECT_EQ(points, expectedPoints[kind % 7]) << "kind " << kind;
    ASSERT_NE(MoveTable[kind][0], nullptr);
    EXPECT_EQ(MoveTable[kind][0]->destination, 0);
  }
}

TEST_F(CoreTest, MoveGraphStepsAndBlockPoints) {
  // Knight in the corner: two jumps, each over the right leg.
  auto corner = Nodes(3, SquareAt(0, 0));
  ASSERT_EQ(corner.size(), 2u);
  for (const MoveNode* n : corner) {
    int d = n->destination - SquareAt(0, 0);
    EXPECT_EQ(n->blockPoint, SquareAt(0, 0) + KnightLegOf(d));
    EXPECT_EQ(n->keyChange, PieceKindKeys[(3 << 8) | SquareAt(0, 0)] ^ PieceKindKeys[(3 << 8) | n->destination]);
  }
  // Bishops never cross the river.
  for (int kind : {2, 9})
    for (int sq = 0; sq < 256; ++sq)
      for (const MoveNode* n : Nodes(kind, sq)) EXPECT_EQ(RowOf(n->destination) <= 7, kind == 2);
  // Pawns: one step at home, up to three across the river, never backwards.
  EXPECT_EQ(Nodes(13, SquareAt(4, 6)).size(), 1u);
  EXPECT_EQ(Nodes(13, SquareAt(4, 4)).size(), 3u);
  EXPECT_EQ(Nodes(13, SquareAt(0, 4)).size(), 2u);
  EXPECT_EQ(Nodes(13, SquareAt(4, 0)).size(), 2u);  // on the last row: sideways only
  for (const MoveNode* n : Nodes(6, SquareAt(4, 7))) EXPECT_GE(RowOf(n->destination), RowOf(SquareAt(4, 7)));
  // Rook rays: next jumps to the first node of the following ray.
  auto rook = Nodes(4, SquareAt(0, 0));
  ASSERT_EQ(rook.size(), 17u);
  EXPECT_EQ(rook[0]->next, rook[8]);  // 8 points to the right, then the file
  EXPECT_EQ(rook[8]->next, nullptr);
}

TEST_F(CoreTest, DeltaTableHoldsKeyAndValueChangeOfEveryMove) {
  for (int id : {0, 5, 9, 20, 27}) {
    int kind = PieceKindOfId[id];
    for (int from : {SquareAt(0, 0), SquareAt(4, 5), SquareAt(8, 9)})
      for (int to : {SquareAt(1, 2), SquareAt(4, 4)}) {
        const MoveDelta& d = MoveDeltaTable[(id << 16) | ComposeMove(from, to)];
        EXPECT_EQ(MoveDeltaKey(d), PieceKindKeys[(kind << 8) | from] ^ PieceKindKeys[(kind << 8) | to] ^ SideKey);
        EXPECT_EQ(d.value, PieceSquareValue[(id << 8) | to] - PieceSquareValue[(id << 8) | from]);
      }
  }
}

TEST_F(CoreTest, ZobristKeysFollowTheLehmerSequence) {
  // The first two draws of 16807^n mod (2^31 - 1) from seed 1 make kind 0's key on the first point.
  EXPECT_EQ(PieceKindKeys[0x33], (16807ULL << 32) + 282475249ULL);
  for (int id = 0; id < 32; ++id) EXPECT_EQ(PieceIdKeys[(id << 8) | 0x80], PieceKindKeys[(PieceKindOfId[id] << 8) | 0x80]);
  EXPECT_EQ(PieceKindKeys[0], 0u);
  for (int sq = 0x33; sq < 0xCC; ++sq)
    if (OnBoard[sq]) EXPECT_EQ(PieceKindKeys[(5 << 8) | sq] & 0x8000000080000000ULL, 0u);
}

TEST_F(CoreTest, PalaceAndSameLineTables) {
  int palace[2] = {0, 0};
  for (int sq = 0; sq < 256; ++sq) palace[0] += InPalace[0][sq], palace[1] += InPalace[1][sq];
  EXPECT_EQ(palace[0], 9);
  EXPECT_EQ(palace[1], 9);
  EXPECT_TRUE(InPalace[Red][SquareAt(4, 8)]);
  EXPECT_TRUE(SameLine[SquareAt(0, 0)][SquareAt(0, 9)]);
  EXPECT_TRUE(SameLine[SquareAt(3, 3)][SquareAt(3, 3)]);
  EXPECT_FALSE(SameLine[SquareAt(0, 0)][SquareAt(1, 1)]);
  EXPECT_FALSE(SameLine[0x30][0x33]);  // off the board
}

}  // namespace

namespace {

// Line control with a table of ones and weight 1: a rook counts the points it slides to plus the
// first piece each way; a cannon the points beyond its screen up to the second piece, and along a
// file the points toward its own back rank count half.
TEST_F(CoreTest, SliderListsCarryLineControl) {
  int32_t ones[256];
  for (int& v : ones) v = 1;
  LineControlSource control;
  control.rookTable = ones;
  control.cannonTable = ones;
  control.rookWeights[0] = control.rookWeights[1] = 1.0f;
  control.cannonWeights[0] = control.cannonWeights[1] = 1.0f;
  BuildMoveTables(control);

  int sq = SquareAt(0, 5);
  unsigned empty = 1u << 0;
  EXPECT_EQ(RowSliderMoves[sq][empty].rookControl[Red], 8);
  unsigned twoPieces = (1u << 0) | (1u << 3) | (1u << 6);
  EXPECT_EQ(RowSliderMoves[sq][twoPieces].rookControl[Black], 3);     // x1, x2 and the piece on x3
  EXPECT_EQ(RowSliderMoves[sq][twoPieces].cannonControl[Black], 3);   // x4, x5 and the piece on x6
  EXPECT_EQ(RowSliderMoves[sq][empty].cannonControl[Black], 0);       // no screen

  // A cannon on row 7 (y 4) of a file with screens on both sides: y 2 above, y 7 below.
  int c = SquareAt(4, 4);
  unsigned file = (1u << 4) | (1u << 2) | (1u << 7);
  // Beyond the upper screen: y 1 and y 0 (edge); beyond the lower: y 8, y 9 (the second piece and
  // the edge). The half-weight points are truncated one by one, so two halves of 1 add nothing.
  EXPECT_EQ(FileSliderMoves[c][file].cannonControl[Black], 2);
  EXPECT_EQ(FileSliderMoves[c][file].cannonControl[Red], 2);
  ones[SquareAt(4, 1)] = ones[SquareAt(4, 0)] = 4;  // Black's own side now counts 2 + 2
  BuildMoveTables(control);
  EXPECT_EQ(FileSliderMoves[c][file].cannonControl[Black], 2 + 4);

  EnsureCoreTables();
  BuildMoveTablesFromEval();
}

}  // namespace
