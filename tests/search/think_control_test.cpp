// Ending a think: a stop from another thread, the clock above and at the minimum depth,
// and a think from the last record of a full game; the same with helper search threads.
#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "record/game_record.h"
#include "record/notation.h"
#include "rules/makemove.h"
#include "search/search_threads.h"
#include "search_fixture.h"

namespace {

constexpr const char* Middlegame = "r1bakab1r/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1CN1C4/9/R1BAKABNR w";

TEST_F(SearchTest, AStopFromTheWindowEndsADeepThinkPromptly) {
  Load(Middlegame);
  // The think tells of each finished iteration; the results themselves are read after the join.
  std::atomic<int> iterations{0};
  SetThinkNotifier([&iterations](int message, int lParam, const ThinkReport&) {
    if (message == ThinkProgress && lParam == 1) iterations.store(IterationDepth);
  });
  ThinkOpt.ShowThinking = 1;
  ThinkOpt.ShowFromDepth = 0;
  int32_t score = 0;
  std::thread think([&] { score = Think(MaxThinkDepth); });
  // Let it finish a few iterations first.
  while (iterations.load() < 4) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const auto asked = std::chrono::steady_clock::now();
  StopThinking = 1;
  think.join();
  const auto latency = std::chrono::steady_clock::now() - asked;
  EXPECT_LT(latency, std::chrono::seconds(2)) << "the search polls the flag at every node";

  // The published line is the last complete one: legal move by move, led by the best move.
  const PvLine& pv = ThinkPublished.pv;
  ASSERT_GT(pv.count, 0u);
  EXPECT_TRUE(SameMove(pv.moves[0], ThinkPublished.bestMove));
  EXPECT_GE(ThinkPublished.depthReached, 4);
  EXPECT_LT(ThinkPublished.depthReached, MaxThinkDepth);
  for (uint32_t i = 0; i < pv.count; ++i) {
    ASSERT_TRUE(IsLegal(pv.moves[i])) << "move " << i;
    MakeMove(pv.moves[i]);
  }
  EXPECT_TRUE(StopThinking);
}

// A stop asked for as the think starts (the flag is cleared then; the notifier sets it at
// once, as a window or a GUI reacting to the first message could) still gets the first
// iteration's move: searched, not merely the first one generated.
TEST_F(SearchTest, AStopAtTheStartStillAnswersWithTheFirstIterationsMove) {
  struct Case {
    const char* fen;
    bool computerPlays;
    const char* expected;  // nullptr: any legal move
  } cases[] = {
      {"3ak4/9/9/9/4r4/9/9/4R4/9/3K5 w", true, "e2e5"},  // the rook takes the rook that attacks it
      {"3ak4/9/9/9/4r4/9/9/4R4/9/3K5 w", false, "e2e5"},
      {Middlegame, true, nullptr},
  };
  SetThinkNotifier([](int message, int, const ThinkReport&) {
    if (message == ThinkClear) StopThinking = 1;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    Load(c.fen);
    MoveSlot generated[MaxSideMoves];
    ASSERT_GT(GenerateAllMoves(Position.SideToMove, generated), 0);
    ThinkOpt.ComputerPlays[Red] = c.computerPlays;
    ClearHashTable();
    Think(10);
    const MoveSlot best = ThinkPublished.bestMove & 0xFFFF;
    EXPECT_TRUE(IsLegal(best)) << MoveToCoordinates(best);
    EXPECT_EQ(ThinkPublished.depthReached, 1);
    ASSERT_GT(ThinkPublished.pv.count, 0u);
    EXPECT_TRUE(SameMove(ThinkPublished.pv.moves[0], best));
    if (c.expected) {
      EXPECT_EQ(MoveToCoordinates(best), c.expected);
      EXPECT_FALSE(SameMove(generated[0], best)) << "the fixture's first generated move must be another";
    }
    EXPECT_TRUE(StopThinking);
  }
}

// With no time at all the clock still lets every iteration up to MinDepth finish; the next
// one is cut short at its first clock check, or ends the deepening when it completes.
TEST_F(SearchTest, TheClockStopsTheThinkOnlyAboveTheMinimumDepth) {
  for (const int minDepth : {2, 4}) {
    Load(Middlegame);
    ThinkOpt.ComputerPlays[Red] = 1;
    ThinkOpt.TimeLimit = 0;
    ThinkOpt.MinDepth = uint8_t(minDepth);
    ClearHashTable();
    Think(12);
    EXPECT_GE(ThinkPublished.depthReached, minDepth);
    EXPECT_LE(ThinkPublished.depthReached, minDepth + 1);
  }
  // Pondering (the computer does not play the side to move) never stops on time.
  Load(Middlegame);
  ThinkOpt.ComputerPlays[Red] = 0;
  ThinkOpt.TimeLimit = 0;
  ThinkOpt.MinDepth = 1;
  Think(5);
  EXPECT_EQ(ThinkPublished.depthReached, 5);
}

// A game at its last record: the search makes its moves in the records behind it.
TEST_F(SearchTest, AThinkFromTheLastRecordStaysInsideTheMoveStack) {
  Load("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w");
  const char* shuffle[] = {"h0g2", "h9g7", "g2h0", "g7h9"};
  for (int ply = 0; ply < MaxGamePly; ++ply) ASSERT_FALSE(MakeMove(MoveFromText(shuffle[ply % 4])));
  Position.GamePly = Position.GameLength = MaxGamePly;
  MoveRecord* const last = Position.CurrentRecord;
  ASSERT_EQ(last, Position.MoveStack() + MaxGamePly);
  ThinkOpt.RepetitionDetection = 0;  // every position here is a repetition
  Think(7);
  EXPECT_TRUE(IsLegal(ThinkPublished.bestMove));
  EXPECT_EQ(Position.CurrentRecord, last);
  EXPECT_EQ(Position.GamePly, MaxGamePly);
  EXPECT_EQ(Position.GameLength, MaxGamePly);
}

// ---- Several search threads ----

class ThreadsTest : public SearchTest {
 protected:
  void TearDown() override {
    SetSearchThreadCount(1);
    SearchTest::TearDown();
  }
  // The think's own results, read on its thread: its nodes and the nodes over every thread.
  struct Counts {
    uint64_t own = 0;
    uint64_t total = 0;
  };
  static Counts ThinkOnAThread(int depth, const std::function<void()>& meanwhile = {}) {
    Counts counts;
    std::thread think([&] {
      Think(uint8_t(depth));
      counts.own = SearchNodeCount + QuiesceNodeCount;
      counts.total = ThinkNodeCount();
    });
    if (meanwhile) meanwhile();
    think.join();
    return counts;
  }
  // The published line is legal move by move from the root, and leads with the best move.
  void ExpectLegalLine() {
    const PvLine& pv = ThinkPublished.pv;
    ASSERT_GT(pv.count, 0u);
    EXPECT_TRUE(SameMove(pv.moves[0], ThinkPublished.bestMove));
    const MoveRecord* root = Position.CurrentRecord;
    for (uint32_t i = 0; i < pv.count; ++i) {
      ASSERT_TRUE(IsLegal(pv.moves[i])) << "move " << i;
      MakeMove(pv.moves[i]);
    }
    while (Position.CurrentRecord != root) UnmakeMove();
  }
};

// Helpers search beside the think: their nodes count, the answer is one legal line, and the
// live position is left as it was.
TEST_F(ThreadsTest, HelpersSearchBesideAThinkAndLeaveThePositionAlone) {
  for (const char* fen : {Middlegame, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"}) {
    SCOPED_TRACE(fen);
    Load(fen);
    const ZobristKey key = Position.CurrentRecord->key;
    const MoveRecord* root = Position.CurrentRecord;
    SetSearchThreadCount(3);
    const Counts counts = ThinkOnAThread(7);
    EXPECT_EQ(ThinkPublished.depthReached, 7);
    EXPECT_GT(counts.total, counts.own) << "the helpers' nodes are counted";
    EXPECT_EQ(Position.CurrentRecord, root);
    EXPECT_EQ(Position.CurrentRecord->key, key);
    ExpectLegalLine();
  }
}

// A stop from another thread ends the helpers with the think; one thread again afterwards
// searches exactly as before the helpers ran (none of them is still writing the table).
TEST_F(ThreadsTest, AStopEndsEveryThreadAndOneThreadSearchesAsBefore) {
  Load(Middlegame);
  Think(6);
  const MoveSlot before = ThinkPublished.bestMove;
  const uint64_t nodesBefore = SearchNodeCount + QuiesceNodeCount;

  std::atomic<int> iterations{0};
  SetThinkNotifier([&iterations](int message, int lParam, const ThinkReport&) {
    if (message == ThinkProgress && lParam == 1) iterations.store(IterationDepth);
  });
  ThinkOpt.ShowThinking = 1;
  ThinkOpt.ShowFromDepth = 0;
  SetSearchThreadCount(3);
  ClearHashTable();
  ThinkOnAThread(MaxThinkDepth, [&] {
    while (iterations.load() < 4) std::this_thread::yield();
    StopThinking = 1;
  });
  EXPECT_GE(ThinkPublished.depthReached, 4);
  EXPECT_LT(ThinkPublished.depthReached, MaxThinkDepth);
  ExpectLegalLine();

  SetThinkNotifier(nullptr);
  ThinkOpt.ShowThinking = 0;
  SetSearchThreadCount(1);
  ClearHashTable();
  Think(6);
  EXPECT_EQ(ThinkPublished.bestMove, before);
  EXPECT_EQ(SearchNodeCount + QuiesceNodeCount, nodesBefore);
}

// A node limit counts every thread's nodes; a game at its last record leaves each helper
// room for its search in its own records.
TEST_F(ThreadsTest, ANodeLimitAndAFullGameWithHelpers) {
  Load(Middlegame);
  SetSearchThreadCount(3);
  SearchLimits.nodes = 200000;
  const Counts counts = ThinkOnAThread(MaxThinkDepth);
  SearchLimits.nodes = 0;
  EXPECT_GE(counts.total, 200000u);
  EXPECT_LT(ThinkPublished.depthReached, MaxThinkDepth);
  ExpectLegalLine();

  Load("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w");
  const char* shuffle[] = {"h0g2", "h9g7", "g2h0", "g7h9"};
  for (int ply = 0; ply < MaxGamePly; ++ply) ASSERT_FALSE(MakeMove(MoveFromText(shuffle[ply % 4])));
  Position.GamePly = Position.GameLength = MaxGamePly;
  MoveRecord* const last = Position.CurrentRecord;
  ThinkOpt.RepetitionDetection = 0;
  ThinkOnAThread(7);
  EXPECT_TRUE(IsLegal(ThinkPublished.bestMove));
  EXPECT_EQ(Position.CurrentRecord, last);
}

}  // namespace
