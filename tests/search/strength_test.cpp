// Playing levels: a limited think answers with a legal move the host allows at every level,
// its choice depends only on the seed and the position, weak levels spread over near-best
// moves while full strength does not, and no level throws a mate away.
#include <set>
#include <string>

#include "record/notation.h"
#include "rules/makemove.h"
#include "search/strength.h"
#include "search_fixture.h"

namespace {

constexpr const char* StartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
constexpr const char* Middlegame = "r1bakab1r/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1CN1C4/9/R1BAKABNR w";
constexpr const char* HangingRook = "3ak4/9/9/9/4r4/9/9/4R4/9/3K5 w";
constexpr const char* BlackToMove = "r1bakab1r/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1CN1C4/9/R1BAKABNR b";
// Rb0-b9 mates: the rook on a8 holds the king's second rank.
constexpr const char* MateInOne = "4k4/R8/9/9/9/9/9/9/9/1R1K5 w";

class StrengthTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    SearchLimits = ThinkLimits{};
  }
  void TearDown() override {
    SearchLimits = ThinkLimits{};
    SearchTest::TearDown();
  }
  // A think at `level` with `seed` from a fresh table: full strength is held to a shallow
  // depth, the other levels stop at their own.
  static MoveSlot ThinkAt(const char* fen, int level, uint64_t seed) {
    ClearHashTable();
    Load(fen);
    SearchLimits.level = uint8_t(level);
    SearchLimits.seed = seed;
    Think(uint8_t(level == FullStrengthLevel ? 3 : 20));
    return ThinkPublished.bestMove & 0xFFFF;
  }
};

TEST_F(StrengthTest, EveryLevelPlaysALegalMoveTheHostAllows) {
  for (const char* fen : {StartFen, Middlegame, HangingRook, BlackToMove}) {
    Load(fen);
    MoveSlot all[MaxSideMoves];
    const int n = GenerateAllMoves(Position.SideToMove, all);
    for (int level = 1; level <= StrengthLevelCount; ++level)
      for (uint64_t seed : {1u, 7u, 12345u}) {
        // Forbid the move the same think chose without bans, so the level has to look past it.
        SearchLimits.bannedCount = 0;
        const MoveSlot unbanned = ThinkAt(fen, level, seed);
        ASSERT_TRUE(IsLegal(unbanned)) << fen << " level " << level;
        SearchLimits.banned[SearchLimits.bannedCount++] = unbanned;
        const MoveSlot move = ThinkAt(fen, level, seed);
        const std::string where = std::string(fen) + " level " + std::to_string(level) + " seed " +
                                  std::to_string(seed) + ": " + MoveToCoordinates(move);
        EXPECT_TRUE(IsLegal(move)) << where;
        EXPECT_FALSE(SameMove(move, unbanned)) << where;
        bool generated = false;
        for (int i = 0; i < n; ++i) generated = generated || SameMove(all[i], move);
        EXPECT_TRUE(generated) << where;
        ASSERT_GT(ThinkPublished.pv.count, 0u) << where;
        EXPECT_TRUE(SameMove(ThinkPublished.pv.moves[0], move)) << where << ": the line starts with the move";
      }
  }
}

TEST_F(StrengthTest, TheChoiceDependsOnTheSeedAndSpreadsAsTheLevelFalls) {
  std::set<std::string> weakest, strongest;
  for (uint64_t seed = 0; seed < 16; ++seed) {
    const MoveSlot weak = ThinkAt(Middlegame, 1, seed);
    EXPECT_TRUE(SameMove(weak, ThinkAt(Middlegame, 1, seed))) << "seed " << seed << " chose differently twice";
    weakest.insert(MoveToCoordinates(weak));
    strongest.insert(MoveToCoordinates(ThinkAt(Middlegame, FullStrengthLevel, seed)));
  }
  EXPECT_GT(weakest.size(), 1u) << "the weakest level always plays one move";
  EXPECT_EQ(strongest.size(), 1u) << "full strength depends on the seed";
}

TEST_F(StrengthTest, NoLevelMissesAMateOrAFreeRook) {
  for (int level = 1; level <= StrengthLevelCount; ++level)
    for (uint64_t seed : {3u, 99u}) {
      const MoveSlot mate = ThinkAt(MateInOne, level, seed);
      ASSERT_TRUE(IsLegal(mate)) << "level " << level;
      ASSERT_FALSE(MakeMove(mate));
      EXPECT_TRUE(HasNoLegalMove(Position.SideToMove)) << "level " << level << " played " << MoveToCoordinates(mate);
      UnmakeMove();
      EXPECT_EQ(MoveToCoordinates(ThinkAt(HangingRook, level, seed)), "e2e5") << "level " << level;
    }
}

TEST(StrengthTable, LevelsGrowStrongerAndEloMapsToTheStrongestLevelBelow) {
  for (int level = 2; level <= StrengthLevelCount; ++level) {
    const StrengthLevel& weaker = StrengthLevelInfo(level - 1);
    const StrengthLevel& stronger = StrengthLevelInfo(level);
    EXPECT_LT(weaker.elo, stronger.elo) << level;
    EXPECT_LE(weaker.maxDepth, stronger.maxDepth) << level;
    EXPECT_GE(weaker.margin, stronger.margin) << level;
  }
  EXPECT_GE(StrengthLevelInfo(1).elo, MinLevelElo);
  EXPECT_EQ(StrengthLevelInfo(FullStrengthLevel).elo, MaxLevelElo);
  EXPECT_EQ(StrengthLevelInfo(FullStrengthLevel).margin, 0);
  const int second = StrengthLevelInfo(2).elo;
  struct {
    int elo, level;
  } cases[] = {{0, 1}, {MinLevelElo, 1}, {second - 1, 1}, {second, 2}, {MaxLevelElo - 1, 7}, {MaxLevelElo, 8}, {9999, 8}};
  for (const auto& c : cases) EXPECT_EQ(StrengthLevelForElo(c.elo), c.level) << c.elo;
}

TEST(StrengthTable, PickIsDeterministicAndFavoursTheBest) {
  const LevelCandidate candidates[] = {{1, 0}, {2, 50}, {3, 100}};
  int hits[3] = {};
  for (uint64_t seed = 0; seed < 3000; ++seed) {
    const int i = PickLevelCandidate(candidates, 3, 100, seed);
    ASSERT_GE(i, 0);
    ASSERT_LT(i, 3);
    EXPECT_EQ(i, PickLevelCandidate(candidates, 3, 100, seed));
    ++hits[i];
  }
  EXPECT_GT(hits[0], hits[1]);
  EXPECT_GT(hits[1], hits[2]);
  EXPECT_GT(hits[2], 0);
  EXPECT_EQ(PickLevelCandidate(candidates, 3, 0, 5), 0) << "no margin: the best move only";
  EXPECT_EQ(PickLevelCandidate(candidates, 1, 100, 5), 0);
}

}  // namespace
