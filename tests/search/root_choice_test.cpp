// What the think may answer with: every way the root reaches its move keeps to the host's
// banned moves, and an easy move is one that no other root move comes near.
#include <ostream>
#include <string>
#include <vector>

#include "record/notation.h"
#include "rules/makemove.h"
#include "search/easy_move.h"
#include "search/selective_options.h"
#include "search_fixture.h"

namespace {

constexpr const char* StartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
constexpr const char* HangingRook = "3ak4/9/9/9/4r4/9/9/4R4/9/3K5 w";
// Black's rook has just taken on e5 and stands attacked, with pieces enough left on both
// sides that taking it back mates nobody soon.
constexpr const char* Recapture = "3akab2/9/4b4/p7p/4r4/9/P7P/4R4/4A4/3AK4 w";
constexpr const char* Middlegame = "r1bakab1r/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1CN1C4/9/R1BAKABNR w";

class RootChoiceTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    SearchLimits = ThinkLimits{};
  }
  void TearDown() override {
    SearchLimits = ThinkLimits{};
    SearchTest::TearDown();
  }

  static void Ban(MoveSlot move) { SearchLimits.banned[SearchLimits.bannedCount++] = move & 0xFFFF; }
  static bool Banned(MoveSlot move) {
    for (int i = 0; i < SearchLimits.bannedCount; ++i)
      if (SameMove(SearchLimits.banned[i], move)) return true;
    return false;
  }

  // The position, then the moves played from it.
  static void SetUpRoot(const char* fen, const std::vector<const char*>& played) {
    Load(fen);
    for (const char* m : played) ASSERT_FALSE(MakeMove(MoveFromText(m))) << m;
  }

  // A think of the root, stopped as it starts when asked.
  static MoveSlot ThinkOnce(int depth, bool stopAtOnce) {
    SetThinkNotifier([stopAtOnce](int message, int, const ThinkReport&) {
      if (stopAtOnce && message == ThinkClear) StopThinking = 1;
    });
    Think(uint8_t(depth));
    SetThinkNotifier(nullptr);
    return ThinkPublished.bestMove & 0xFFFF;
  }
};

struct RootPathCase {
  const char* name;
  const char* fen;
  std::vector<const char*> played;  // moves made before the think
  int depth;
  const char* banned;    // a move the host forbids; "" none
  bool banTheBest;       // forbid the move a think without bans chooses
  bool keepHash;         // that think's entries stay: its move comes back as the hash move
  bool stopAtOnce;       // the host stops the think as it starts
  const char* bookMove;  // what the opening book offers the computer's own think; "" no book
  const char* expected;  // nullptr: any legal move that is not banned
};
void PrintTo(const RootPathCase& c, std::ostream* os) { *os << c.name; }

const RootPathCase RootPathCases[] = {
    // The start position again after four knight moves: scored at once with the move played
    // from it before, unless that move is banned.
    {"RepetitionShortcut", StartFen, {"h0g2", "h9g7", "g2h0", "g7h9"}, 4, "", false, false, false, "", "h0g2"},
    {"RepetitionShortcutBanned", StartFen, {"h0g2", "h9g7", "g2h0", "g7h9"}, 4, "h0g2", false, false, false, "",
     nullptr},
    {"HashMoveBanned", Middlegame, {}, 5, "", true, true, false, "", nullptr},
    {"StopAtOnceBanned", HangingRook, {}, 4, "", true, false, true, "", nullptr},
    {"StopAtOnce", HangingRook, {}, 4, "", false, false, true, "", "e2e5"},
    {"NormalSearchBanned", Middlegame, {}, 5, "", true, false, false, "", nullptr},
    {"NormalSearchBannedRecapture", HangingRook, {}, 4, "e2e5", false, false, false, "", nullptr},
    {"BookMove", StartFen, {}, 4, "", false, false, false, "h2e2", "h2e2"},
    {"BookMoveBanned", StartFen, {}, 4, "h2e2", false, false, false, "h2e2", nullptr},
};

class RootPathTest : public RootChoiceTest, public ::testing::WithParamInterface<RootPathCase> {};

TEST_P(RootPathTest, AnswersWithALegalMoveTheHostAllows) {
  const RootPathCase& c = GetParam();
  SetUpRoot(c.fen, c.played);
  if (c.banTheBest) {
    const MoveSlot best = ThinkOnce(c.depth, c.stopAtOnce);
    ASSERT_TRUE(IsLegal(best));
    Ban(best);
    if (!c.keepHash) ClearHashTable();
    SetUpRoot(c.fen, c.played);
  }
  if (*c.banned) Ban(MoveFromText(c.banned));
  if (*c.bookMove) {
    ThinkOpt.ComputerPlays[Position.SideToMove] = 1;
    SetBookLookup([&c](MoveSlot& move) {
      move = MoveFromText(c.bookMove);
      return true;
    });
  }
  const MoveSlot move = ThinkOnce(c.depth, c.stopAtOnce);
  EXPECT_TRUE(IsLegal(move)) << MoveToCoordinates(move);
  EXPECT_FALSE(Banned(move)) << MoveToCoordinates(move);
  if (c.expected) EXPECT_EQ(MoveToCoordinates(move), c.expected);
  const bool fromBook = *c.bookMove && c.expected && std::string(c.expected) == c.bookMove;
  if (fromBook) EXPECT_EQ(ThinkPublished.depthReached, 0);
  else EXPECT_GE(ThinkPublished.depthReached, 1) << "a searched move";
  ASSERT_GT(ThinkPublished.pv.count, 0u);
  EXPECT_TRUE(SameMove(ThinkPublished.pv.moves[0], move));
  if (c.stopAtOnce) EXPECT_EQ(ThinkPublished.depthReached, 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, RootPathTest, ::testing::ValuesIn(RootPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A search told to search one move only (the others banned) plays it.
TEST_F(RootChoiceTest, AllButOneMoveBannedLeavesThatMove) {
  Load(StartFen);
  const MoveSlot only = MoveFromText("a0a1");
  MoveSlot all[MaxSideMoves];
  for (int i = 0, n = GenerateAllMoves(Position.SideToMove, all); i < n; ++i)
    if (!SameMove(all[i], only)) Ban(all[i]);
  EXPECT_EQ(MoveToCoordinates(ThinkOnce(4, false)), "a0a1");
}

// The easy-move test after a think: the other root moves searched against the best score
// less the margin. A recapture that wins a rook stands out; a move whose mirror image scores
// the same does not.
TEST_F(RootChoiceTest, AnEasyMoveIsOneNoOtherRootMoveComesNear) {
  struct Case {
    const char* name;
    const char* fen;
    int depth;
    bool easy;
  } cases[] = {
      {"OneObviousRecapture", Recapture, 5, true},
      {"MirroredOpeningMoves", StartFen, 5, false},
      {"QuietMiddlegame", Middlegame, 5, false},
  };
  ASSERT_GT(Timing.EasyMoveMargin, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.fen);
    Think(uint8_t(c.depth));
    ASSERT_GE(RootCount, 2);
    const int32_t bound = ThinkPublished.rootScore - Timing.EasyMoveMargin;
    StopThinking = 0;  // as inside the think
    EXPECT_EQ(OtherRootMovesFallBelow(c.depth - 1, bound, ThinkPublished.bestMove), c.easy);
    StopThinking = 1;
  }
}

// The computer's own think with the easy-move stop due at once (no share of the time has to
// pass first, and the deadlines lie far away): a move that stands out ends the think as soon
// as it has held for the iterations the rule asks; close moves let the think run to its depth.
TEST_F(RootChoiceTest, OnlyATestedEasyMoveEndsTheThinkEarly) {
  const TimeManager saved = Timing;
  SetSelectiveOff();  // the cases follow the designed search's iterations
  Timing.EasyMoveOn = 1;
  Timing.EasyMoveFraction = 0;
  struct Case {
    const char* name;
    const char* fen;
    bool tested;  // the best move held long enough to be tested
    bool easy;
  } cases[] = {
      {"OneObviousRecapture", Recapture, true, true},
      {"SteadyButCloseMiddlegame", Middlegame, true, false},
      {"MirroredOpeningMoves", StartFen, false, false},  // the best move keeps changing
  };
  constexpr int MaxDepth = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.fen);
    ThinkOpt.ComputerPlays[Position.SideToMove] = 1;
    ThinkOpt.MinDepth = 1;
    ThinkOpt.TimeLimit = 100000000;
    Think(MaxDepth);
    EXPECT_EQ(bool(Timing.EasyMoveTested), c.tested);
    EXPECT_EQ(bool(Timing.EasyMove), c.easy);
    EXPECT_EQ(ThinkPublished.depthReached, c.easy ? EasyMoveSteadyIterations : MaxDepth);
  }
  Timing = saved;
}

}  // namespace
