// The think from outside: tactics found at a fixed depth, the trivial cases, the depth
// limits, determinism and what a think publishes.
#include <ostream>
#include <vector>

#include "record/notation.h"
#include "rules/makemove.h"
#include "search/selective_options.h"
#include "search_fixture.h"

namespace {

// A mate in n moves takes 2n - 1 plies, so mate in 1 scores MateValue - 1 and mate in 3 scores
// MateValue - 5.
constexpr int32_t MateIn(int moves) { return MateValue - (2 * moves - 1); }

// depth is the fixed search depth for the case, chosen to reach the expected mate or capture.
struct TacticCase {
  const char* name;
  const char* fen;
  int depth;
  int32_t mateScore;     // 0: not a mate; the move below is expected instead
  const char* bestMove;  // nullptr: any move that keeps the mate score
};
// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const TacticCase& c, std::ostream* os) { *os << c.name; }

// Middlegame mates come from random games, their distances confirmed by another engine.
const TacticCase TacticCases[] = {
    {"RookMateIn1", "3ak4/2R3R2/9/9/9/9/9/9/9/3K5 w", 3, MateIn(1), nullptr},
    {"RookMateIn1Middlegame", "1C1a1a3/4k4/2n1b4/pR3c3/1P2r4/9/R1PNp1P1P/B5c2/4K4/3AnAB2 w", 4, MateIn(1), "b6b8"},
    {"CannonMateIn1", "C3k4/4a4/b1n1ba2n/9/2p4c1/6p1P/P1c1P2r1/2NK5/8N/1C7 w", 4, MateIn(1), "b0b9"},
    {"KnightMateIn1", "3akabr1/n7C/4b4/p4N3/5P3/P2pp3p/4P4/Rc1ArR3/9/2BA1KB2 w", 4, MateIn(1), "f6g8"},
    {"BlackKnightMateIn1", "3ak1b2/4a3r/rn2b4/p1p1p3p/9/P1P3n2/4P3c/4C3B/1c2N4/1RBAKACNR b", 4, MateIn(1),
     "g4f2"},
    {"PawnMateIn1", "4k4/3P1P3/4P4/9/9/9/9/p8/9/4K4 w", 3, MateIn(1), "e7e8"},
    {"CannonMateIn2", "rnba1kbnr/1R2a1cc1/9/2p3p1p/p3p4/2C3P1P/P1P1P4/9/N3A4/2BAKCBNR w", 5, MateIn(2), nullptr},
    {"RookMateIn2", "5a3/n4k2r/r2ab3b/7C1/PR6n/2p1PC2p/5Np2/N3BA3/9/2B1KAR2 w", 5, MateIn(2), nullptr},
    {"PawnMateIn2", "1n1a5/4c2r1/3abk2n/r1p1P1p1P/p1b3P2/PCB6/2P4N1/4B4/4N3C/3AKA2R w", 5, MateIn(2), nullptr},
    {"QuietMateIn2", "3a5/r3ck3/2na2n1r/6p1p/p1b1p1b1P/2P1P1P2/P5c2/NCC1BA3/5R3/R1BAK2N1 w", 6, MateIn(2),
     nullptr},
    {"RookMateIn3", "2b2a1nr/2n6/3k1a2b/p3p1p2/6c1p/4C1P1c/P3P3P/4B4/1rN2R3/1RBAKA1N1 w", 7, MateIn(3), nullptr},
    {"BlackCannonMateIn3", "C1ba1ab2/1r7/4k1n2/2C3p1r/P2P2P1p/4P3P/9/3ABA1c1/5RR2/4K1c2 b", 7, MateIn(3),
     nullptr},
    {"RookMateIn3Middlegame", "r1ba1a3/3k5/n3R4/p5r1p/Ccp1p4/2c1P4/P1P5P/R8/4KN3/2BA1A2C w", 7, MateIn(3),
     nullptr},
    {"TakesTheHangingRook", "3ak4/9/9/9/4r4/9/9/4R4/9/3K5 w", 4, 0, "e2e5"},
    {"TakesTheUnguardedKnight", "3ak4/9/9/9/2n1c4/9/9/2R6/9/3K5 w", 4, 0, "c2c5"},
};

class TacticTest : public SearchTest, public ::testing::WithParamInterface<TacticCase> {};

// Load puts the tested position back so that the legality checks and the replay of the line start
// from it.
TEST_P(TacticTest, FindsTheTactic) {
  const TacticCase& c = GetParam();
  const Result r = Search(c.fen, c.depth);
  Load(c.fen);
  EXPECT_TRUE(IsLegal(r.move)) << MoveToCoordinates(r.move);
  if (c.mateScore) EXPECT_EQ(r.score, c.mateScore) << "best " << MoveToCoordinates(r.move);
  if (c.bestMove) EXPECT_EQ(MoveToCoordinates(r.move), c.bestMove) << "score " << r.score;
  // The published line starts with the best move and is legal move by move.
  const PvLine& pv = ThinkPublished.pv;
  ASSERT_GT(pv.count, 0u);
  EXPECT_TRUE(SameMove(pv.moves[0], r.move));
  // Each move is checked in the position reached by the ones before it and then made; the
  // assertion stops at the first illegal move.
  for (uint32_t i = 0; i < pv.count; ++i) {
    ASSERT_TRUE(IsLegal(pv.moves[i])) << "move " << i << " " << MoveToCoordinates(pv.moves[i]);
    MakeMove(pv.moves[i]);
  }
}

// Test names come from the case names, which gtest requires to be letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Positions, TacticTest, ::testing::ValuesIn(TacticCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Trivial cases and limits ----

TEST_F(SearchTest, OneLegalMoveIsAnsweredAtOnceWithTheStaticScore) {
  // Black's king, checked by the rook on its rank, has one square to go to.
  const char* fen = "3ak4/9/9/9/4C4/9/9/9/4A4/3K1R3 b";
  // The legal moves are found by filtering every generated move through IsLegal.
  Load(fen);
  MoveSlot legal[MaxSideMoves];
  int n = 0;
  MoveSlot all[MaxSideMoves];
  for (int i = 0, m = GenerateAllMoves(Position.SideToMove, all); i < m; ++i)
    if (IsLegal(all[i])) legal[n++] = all[i];
  ASSERT_EQ(n, 1) << "the fixture must leave exactly one legal move";
  // The expected score is worked out the same way the think's answer is tested: game phase first,
  // then a full-window static evaluation.
  ComputeGamePhase();
  int units;
  const int32_t staticScore = Evaluate(-MateValue, MateValue, units);
  const Result r = Search(fen, 20);
  EXPECT_TRUE(SameMove(r.move, legal[0]));
  EXPECT_EQ(r.depth, 1);
  EXPECT_EQ(r.score, staticScore);
  // Zero search nodes shows that the think answers without searching at all.
  EXPECT_EQ(SearchNodeCount, 0u);
}

TEST_F(SearchTest, NoLegalMoveReturnsMatedAtOnce) {
  std::vector<int> messages;
  // Records every message the think sends; only ThinkClear may appear.
  SetThinkNotifier([&](int message, int, const ThinkReport&) { messages.push_back(message); });
  // Red to move, mated by two rooks on its first two ranks.
  const Result r = Search("3k5/9/9/9/9/9/9/9/r8/r3K4 w", 10);
  EXPECT_EQ(r.score, -MateValue);
  EXPECT_EQ(r.move, 0u);
  EXPECT_EQ(messages, std::vector<int>{ThinkClear});
  // The think leaves the stop flag set even when it returns at once.
  EXPECT_TRUE(StopThinking);
}

// With depth 0 no iteration runs, so there is no move and the published line is empty.
TEST_F(SearchTest, MaxDepthZeroLeavesNoMove) {
  const Result r = Search("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 0);
  EXPECT_EQ(r.move, 0u);
  EXPECT_EQ(ThinkPublished.pv.count, 0u);
}

// A quiet opening runs to exactly the limit of 3, while a mate found at depth 1 ends the deepening
// long before the limit of 30.
TEST_F(SearchTest, DeepeningStopsAtTheDepthLimitOrAtADecidedScore) {
  const Result quiet = Search("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 3);
  EXPECT_EQ(quiet.depth, 3);
  const Result mate = Search("3ak4/2R3R2/9/9/9/9/9/9/9/3K5 w", 30);
  EXPECT_EQ(mate.depth, 1) << "a mate found at depth 1 ends the deepening";
}

// A long analysis passes four billion nodes, and a GUI may ask for far more than that.
TEST_F(SearchTest, TheNodeLimitCountsPastFourBillionNodes) {
  // The limit is 2^32 + 1 nodes; the searched and quiescence counts are summed in 64 bits, so 2^32
  // + 0 stays below the limit and 2^32 + 1 reaches it.
  constexpr uint64_t FourBillion = uint64_t(1) << 32;
  SearchLimits = ThinkLimits{};
  SearchLimits.nodes = FourBillion + 1;
  IterationDepth = 5;
  StopThinking = 0;
  SearchNodeCount = FourBillion;  // a clock-check node
  QuiesceNodeCount = 0;
  EXPECT_FALSE(TimeToStop());
  EXPECT_FALSE(StopThinking);
  QuiesceNodeCount = 1;
  EXPECT_TRUE(TimeToStop());
  EXPECT_TRUE(StopThinking);
  // The limits are reset so that later tests run without a node limit.
  SearchLimits = ThinkLimits{};
}

// Clearing the hash table gives the second search the same start as the first, so the node total
// must match too.
TEST_F(SearchTest, TheSameSearchTwiceGivesTheSameResult) {
  const char* fen = "r1bakab1r/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1CN1C4/9/R1BAKABNR w";
  const Result first = Search(fen, 6);
  const uint64_t firstNodes = SearchNodeCount + QuiesceNodeCount;
  ClearHashTable();
  const Result second = Search(fen, 6);
  EXPECT_EQ(SearchNodeCount + QuiesceNodeCount, firstNodes);
  EXPECT_EQ(second.move, first.move);
  EXPECT_EQ(second.score, first.score);
}

TEST_F(SearchTest, AThinkReportsClearThenProgressAndLeavesTheStopFlagSet) {
  struct Seen {
    int message, lParam;
    uint32_t pvCount;
  };
  std::vector<Seen> seen;
  // Keeps each message with its lParam and the length of the line it carried.
  SetThinkNotifier([&](int message, int lParam, const ThinkReport& r) { seen.push_back({message, lParam, r.pv.count}); });
  ThinkOpt.ShowThinking = 1;
  ThinkOpt.ShowFromDepth = 2;
  Search("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 5);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front().message, ThinkClear);
  EXPECT_EQ(seen.front().lParam, 1);
  int iterationsShown = 0;
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].message, ThinkProgress);
    EXPECT_GT(seen[i].pvCount, 0u);
    iterationsShown += seen[i].lParam == 1;
  }
  // Iterations 3, 4 and 5 are shown, then the closing report.
  EXPECT_EQ(iterationsShown, 4);
  // The closing report comes last and also has lParam 1.
  EXPECT_EQ(seen.back().lParam, 1);
  EXPECT_TRUE(StopThinking);
  // The think leaves a statistics text behind.
  EXPECT_NE(ThinkStatistics[0], '\0');
}

TEST_F(SearchTest, TheBookAnswersOnlyTheComputersOwnThink) {
  const char* fen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
  int asked = 0;
  // The stub counts how often the book is asked and always offers h2e2.
  SetBookLookup([&](MoveSlot& move) {
    ++asked;
    move = MoveFromText("h2e2");
    return true;
  });
  // Pondering (the computer does not play the side to move) ignores the book.
  Result r = Search(fen, 2);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(r.depth, 2);
  // With the computer playing Red the book is asked once, and its move comes back with depth 0 and
  // score 0.
  ThinkOpt.ComputerPlays[Red] = 1;
  r = Search(fen, 2);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(MoveToCoordinates(r.move), "h2e2");
  EXPECT_EQ(r.depth, 0);
  EXPECT_EQ(r.score, 0);
  // A stored move that is not legal here is passed over: the think searches instead.
  SetBookLookup([](MoveSlot& move) {
    move = MoveFromText("a0a5");  // the rook would jump its own pawn
    return true;
  });
  r = Search(fen, 2);
  EXPECT_EQ(r.depth, 2);
  EXPECT_TRUE(IsLegal(r.move));
}

}  // namespace

// ---- Every switch reaches the search ----

struct SwitchCase {
  // flip moves one option away from its default.
  const char* name;
  void (*flip)();
  bool selective = false;  // a technique beyond the designed search: measured with the others at their defaults
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

const SwitchCase SwitchCases[] = {
    {"UseHashTable", [] { ThinkOpt.UseHashTable = 0; }},
    {"StoreQuiesceInHash", [] { ThinkOpt.StoreQuiesceInHash = 1; }},
    {"AlwaysReplaceHash", [] { ThinkOpt.AlwaysReplaceHash = 1; }},
    {"UseNullMove", [] { ThinkOpt.UseNullMove = 0; }},
    {"NullMoveMinDepth", [] { ThinkOpt.NullMoveMinDepth = 5; }},
    {"UseIID", [] { ThinkOpt.UseIID = 0; }},
    {"IIDReduction", [] { ThinkOpt.IIDReduction = 2; }},
    {"CheckExtension", [] { ThinkOpt.CheckExtension = 0; }},
    {"RecaptureExtension", [] { ThinkOpt.RecaptureExtension = 0; }},
    {"SingleReplyExtension", [] { ThinkOpt.SingleReplyExtension = 0; }},
    {"HistoryPruneRatio", [] { ThinkOpt.HistoryPruneRatio = 0; }},
    {"HistoryPruneWidth", [] { ThinkOpt.HistoryPruneWidth = 8; }},
    {"HistoryPrunePV", [] { ThinkOpt.HistoryPrunePV = 0; }},
    {"HistoryPruneResearch", [] { ThinkOpt.HistoryPruneResearch = 0; }},
    {"HistoryPruneMinDepth", [] { ThinkOpt.HistoryPruneMinDepth = 4; }},
    {"UsePVS", [] { ThinkOpt.UsePVS = 0; }},
    {"RepetitionDetection", [] { ThinkOpt.RepetitionDetection = 0; }},
    {"EvalComplexity", [] { EvalComplexity = 0; }},
    {"LateMoveReduction", [] { Selective.LateMoveReduction = 0; }, true},
    {"LmrDivisor", [] { Selective.LmrDivisor = 150; }, true},
    {"ReverseFutility", [] { Selective.ReverseFutility = 0; }, true},
    {"ReverseFutilityMargin", [] { Selective.ReverseFutilityMargin = 40; }, true},
    {"Futility", [] { Selective.Futility = 0; }, true},
    {"FutilityMargin", [] { Selective.FutilityMargin = 40; }, true},
    {"LateMovePruning", [] { Selective.LateMovePruning = 0; }, true},
    {"Razoring", [] { Selective.Razoring = 0; }, true},
    {"StaticExchange", [] { Selective.StaticExchange = 0; }, true},
    {"SeePruneMargin", [] { Selective.SeePruneMargin = 0; }, true},
    {"AdaptiveNullMove", [] { Selective.AdaptiveNullMove = 0; }, true},
    {"CounterMoves", [] { Selective.CounterMoves = 0; }, true},
    {"ContinuationHistory", [] { Selective.ContinuationHistory = 0; }, true},
    {"SingularDepth", [] { Selective.SingularDepth = 4; }, true},
    {"InternalReduction", [] { Selective.InternalReduction = 1; }, true},
};

// Each search starts from a cleared table, so the total depends only on the options and not on the
// previous search.
class SwitchTest : public SearchTest, public ::testing::WithParamInterface<SwitchCase> {
 protected:
  // Nodes of fixed-depth searches over a few positions, from a cleared table each time.
  static uint64_t Nodes() {
    static const char* const fens[] = {
        "r1bakab1r/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1CN1C4/9/R1BAKABNR w",
        "2bakab2/9/1cn1R1nc1/p1p3p1p/9/9/P1P1P1P1P/1C5C1/9/1NBAKABNR b",
        "3akc3/4a4/4b4/9/2r1C1R2/9/9/4c4/4A4/3AK4 w",
    };
    uint64_t total = 0;
    for (const char* fen : fens) {
      ClearHashTable();
      Search(fen, 6);
      total += SearchNodeCount + QuiesceNodeCount;
    }
    return total;
  }
};

TEST_P(SwitchTest, ChangesWhatTheSearchDoes) {
  // Switches of the designed search are measured with every selective technique off, so that no
  // technique hides their effect.
  if (!GetParam().selective) SetSelectiveOff();
  const uint64_t defaults = Nodes();
  GetParam().flip();
  // A switch that the search ignored would leave the node total unchanged.
  EXPECT_NE(Nodes(), defaults);
}

INSTANTIATE_TEST_SUITE_P(Options, SwitchTest, ::testing::ValuesIn(SwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });
