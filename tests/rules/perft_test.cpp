#include "rules/perft.h"

#include <vector>

#include "core_fixture.h"
#include "rules/fen.h"
#include "rules/position.h"

namespace {

struct PerftCase {
  const char* name;
  const char* fen;
  std::vector<uint64_t> counts;  // depth 1, 2, ...
};

// Reference counts from an independent variant engine.
const PerftCase Cases[] = {
    {"StartPosition", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", {44, 1920, 79666, 3290240}},
    {"Middlegame", "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w", {38, 1128, 43929, 1339047}},
    {"MiddlegameBlack", "1cbak4/9/n2a5/2p1p3p/5cp2/2n2N3/6PCP/3AB4/2C6/3A1K1N1 w", {7, 281, 8620, 326201}},
    {"RookCheck", "4k4/9/9/9/9/9/9/9/4R4/3K5 b", {1, 19, 26, 453}},
    {"KnightCheck", "3k5/9/4N4/9/9/9/9/9/9/4K4 b", {2, 13, 23, 183}},
    {"CannonBlackScreen", "4k4/4a4/9/9/9/9/9/4C4/9/3K5 b", {5, 89, 257, 4448}},
    {"CannonRedScreen", "4k4/9/9/9/4P4/9/9/4C4/9/3K5 b", {1, 17, 27, 549}},
    {"PawnCheck", "4k4/4P4/9/9/9/9/9/9/9/3K5 b", {2, 6, 9, 27}},
    {"PawnStalemate", "3k5/4P4/9/9/9/9/9/9/9/4K4 b", {0, 0, 0, 0}},
    {"KnightRookDoubleCheck", "3k5/9/4N4/9/9/9/9/9/9/3RK4 b", {1, 14, 13, 242}},
    {"CannonRookDoubleCheck", "3k5/9/9/3R5/9/9/3C5/9/9/4K4 b", {0, 0, 0, 0}},
    {"KingsFileBlocked", "4k4/9/9/9/4r4/9/9/9/9/4K4 w", {2, 36, 32, 590}},
    {"KingsNearlyFacing", "3k5/9/9/9/9/9/9/9/9/4K4 w", {2, 3, 6, 14, 33}},
    {"PawnsAcrossRiver", "3k5/9/9/P1P1P1P1P/9/9/p1p1p1p1p/9/9/4K4 w", {15, 225, 3208, 44966}},
    {"PawnsAtHome", "3k5/9/9/p1p1p1p1p/9/9/P1P1P1P1P/9/9/4K4 b", {7, 50, 363, 2659}},
    {"BlackCannonChecks", "3k5/9/9/9/9/9/9/4c4/4A4/4K4 w", {5, 81, 232, 3791}},
    {"LoneRooks", "4k4/9/9/9/9/9/9/9/9/R2K4r w", {1, 19, 278, 4404}},
    {"BlockedLegsAndEyes", "2bak4/4a4/2n1b4/9/2N6/9/9/4B4/3N5/3AKAB2 w", {19, 252, 4501, 57093}},
    {"CannonScreensBothColours", "3akc3/4a4/4b4/9/2r1C1R2/9/9/4c4/4A4/3AK4 w", {4, 130, 2635, 90687}},
};

class PerftTest : public CoreTest, public ::testing::WithParamInterface<PerftCase> {};

TEST_P(PerftTest, MatchesReferenceCounts) {
  const PerftCase& c = GetParam();
  SetPositionFromFen(c.fen, false);
  for (size_t d = 0; d < c.counts.size(); ++d) EXPECT_EQ(Perft(int(d + 1)), c.counts[d]) << "depth " << d + 1;
}

// The colour-flipped image of a position has the same tree.
TEST_P(PerftTest, UpsideDownImageHasTheSameCounts) {
  const PerftCase& c = GetParam();
  SetPositionFromFen(c.fen, true);
  for (size_t d = 0; d < c.counts.size() && d < 3; ++d) EXPECT_EQ(Perft(int(d + 1)), c.counts[d]) << "depth " << d + 1;
}

INSTANTIATE_TEST_SUITE_P(Positions, PerftTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreTest, PerftDivideSumsToTheTotalAndListsEveryLegalRootMove) {
  SetPositionFromFen(Cases[0].fen, false);
  uint64_t sum = 0;
  int moves = 0;
  uint64_t total = PerftDivide(3, [&](MoveSlot, uint64_t count) { sum += count; ++moves; });
  EXPECT_EQ(total, 79666u);
  EXPECT_EQ(sum, total);
  EXPECT_EQ(moves, 44);
}

}  // namespace
