// What the side panel shows, from the overlay's inputs: turn, clocks and the engine's figures
// turned to Red's side.
#include <gtest/gtest.h>

#include "book/book.h"
#include "core_fixture.h"
#include "record/notation.h"
#include "record/score_scale.h"
#include "rules/position.h"
#include "ui/panel_model.h"

namespace {

// Each test starts from the start position held in board_, a board of the fixture's own that in_
// points at, so a test can change whose turn it is without touching Position. The clocks start at
// different times, Red 120000 ms and Black 100000 ms, so a check can tell which one was charged.
class PanelModelTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    NewGamePosition();
    board_ = Position;
    in_.board = &board_;
    in_.remainingMs[Black] = 100000;
    in_.remainingMs[Red] = 120000;
  }
  BoardArrays board_;
  OverlayInputs in_;
  const uint8_t playerIsRed_[2] = {1, 0};  // index = side: the computer plays Black
};

}  // namespace

// For each side and both running states, clockUsedMs comes off the clock of the side to move only,
// whether it runs or not. With Red to move, 120000 - 3500 = 116500 while Black stays at 100000.
// Only the side to move's clock can be flagged running, and only when in_.clockRunning is set.
TEST_F(PanelModelTest, OnlyTheSideToMovesClockRunsAndAHeldClockShowsWhereItStood) {
  for (int side : {Red, Black}) {
    for (bool running : {true, false}) {
      board_.SideToMove = uint8_t(side);
      in_.clockUsedMs = 3500;
      in_.clockRunning = running;
      const PanelModel m = BuildPanelModel(in_, playerIsRed_);
      EXPECT_EQ(m.sideToMove, side);
      EXPECT_EQ(m.turnText, side == Red ? "轮到红方走棋" : "轮到黑方走棋");
      EXPECT_EQ(m.clockMs[side], in_.remainingMs[side] - 3500) << side;
      EXPECT_EQ(m.clockMs[1 - side], in_.remainingMs[1 - side]) << side;
      EXPECT_EQ(m.clockRunning[side], running);
      EXPECT_FALSE(m.clockRunning[1 - side]);
    }
  }
  // A used time below zero (a clock read across a restart) never adds time.
  in_.clockUsedMs = -5000;
  board_.SideToMove = Black;
  // With Black to move and -5000 used, Black's clock stays at 100000, not 105000.
  EXPECT_EQ(BuildPanelModel(in_, playerIsRed_).clockMs[Black], 100000);
  // The roles line follows playerIsRed_: Red is the player, Black the computer.
  EXPECT_EQ(BuildPanelModel(in_, playerIsRed_).rolesText, "你执红, 计算机执黑");
  // Once the game is over the panel says so instead of whose turn it is.
  in_.gameOver = true;
  EXPECT_EQ(BuildPanelModel(in_, playerIsRed_).turnText, "棋局结束");
}

TEST_F(PanelModelTest, TheBookMovesOfThePositionAreListedInThePanelsNotation) {
  // The start position holds the central cannon and the pawn opening; the position after the
  // cannon move holds one answer.
  OpeningBook book;
  book.Create(8);
  const uint32_t cannon = ComposeMove(SquareAt(7, 7), SquareAt(4, 7));
  const uint32_t pawn = ComposeMove(SquareAt(2, 6), SquareAt(2, 5));
  BoardArrays afterCannon = board_;
  ASSERT_TRUE(AdvanceBoard(afterCannon, cannon));
  const uint32_t knight = ComposeMove(SquareAt(7, 0), SquareAt(6, 2));
  ASSERT_EQ(book.Add(ComputeKey(board_), cannon), 1);
  ASSERT_EQ(book.Add(ComputeKey(board_), pawn), 1);
  ASSERT_EQ(book.Add(ComputeKey(afterCannon), knight), 1);
  // The start position's first move keeps a counter, as a book made elsewhere may.
  const ZobristKey startKey = ComputeKey(board_), nextKey = ComputeKey(afterCannon);
  // This decides which position's entries come first in the bytes, taking the entries to be sorted
  // by key, high half before low. If the start key sorts last, the single after-cannon entry sits
  // at index 0 and the start position's first entry at index 1.
  const bool startFirst = KeyHigh(startKey) != KeyHigh(nextKey) ? KeyHigh(startKey) < KeyHigh(nextKey)
                                                                 : KeyLow(startKey) < KeyLow(nextKey);
  std::vector<uint8_t> bytes = book.Bytes();
  // Byte 12 of that entry is set to 7, which the panel shows as 计数7. Reloading the edited bytes
  // must succeed before the cases read the book.
  bytes[BookHeaderSize + (startFirst ? 0 : 1) * BookEntrySize + 12] = 7;
  ASSERT_TRUE(book.LoadBytes(bytes));
  BoardArrays empty = board_;
  // After Red's pawn move, Black is to move in a position for which the book holds no entry.
  ASSERT_TRUE(AdvanceBoard(empty, pawn));

  struct Case {
    const char* name;
    const BoardArrays* board;
    OpeningBook* book;
    ThinkActivity activity;
    bool chinese;
    std::vector<std::string> moves;
    std::string note;
  };
  // A book that was never created reads the same as no book at all.
  OpeningBook none;
  const Case cases[] = {
      {"start, Chinese", &board_, &book, ThinkActivity::Idle, true, {"炮二平五 (计数7)", "兵七进1 (计数0)"}, ""},
      {"start, coordinates while pondering", &board_, &book, ThinkActivity::Pondering, false,
       {"h2e2 (计数7)", "c3c4 (计数0)"}, ""},
      // No counter in this position: the moves alone.
      {"after the cannon", &afterCannon, &book, ThinkActivity::Idle, true, {"犸8进7"}, ""},
      {"out of the book", &empty, &book, ThinkActivity::Idle, true, {}, "本局面在开局库中没有着法"},
      {"the computer's think may be reading it", &board_, &book, ThinkActivity::ComputerThinking, true, {},
       "计算机思考时不显示"},
      {"no book made", &board_, &none, ThinkActivity::Idle, true, {}, "没有开局库"},
      {"no book given", &board_, nullptr, ThinkActivity::Idle, true, {}, "没有开局库"},
  };
  for (const Case& c : cases) {
    in_.board = c.board;
    in_.book = c.book;
    in_.activity = c.activity;
    in_.chineseNotation = c.chinese;
    const PanelModel m = BuildPanelModel(in_, playerIsRed_);
    EXPECT_EQ(m.bookMoves, c.moves) << c.name;
    EXPECT_EQ(m.bookNote, c.note) << c.name;
  }
}

// The root score counts for the side the search plays, and the panel turns it to Red's view. When
// the computer thinks for Black, 50 becomes -50. Pondering after a predicted reply searches the
// position one ply on, so with Red to move the score counts for Black and 50 again shows as -50.
// Pondering with ponderMove 0 keeps -30. Idle gives no figures.
TEST_F(PanelModelTest, TheEngineScoreIsShownFromRedsSide) {
  struct Case {
    const char* name;
    ThinkActivity activity;
    int sideToMove;
    bool predictedReply;
    int32_t rootScore;
    bool hasEval;
    int32_t redScore;
  };
  const Case cases[] = {
      {"computer thinks for Black", ThinkActivity::ComputerThinking, Black, false, 50, true, -50},
      {"computer thinks for Red", ThinkActivity::ComputerThinking, Red, false, 50, true, 50},
      {"ponder after the predicted reply", ThinkActivity::Pondering, Red, true, 50, true, -50},
      {"ponder on the player's position", ThinkActivity::Pondering, Red, false, -30, true, -30},
      {"no think", ThinkActivity::Idle, Black, false, 50, false, 0},
  };
  for (const Case& c : cases) {
    board_.SideToMove = uint8_t(c.sideToMove);
    in_.activity = c.activity;
    in_.ponderMove = c.predictedReply ? ComposeMove(SquareAt(7, 0), SquareAt(6, 2)) : 0;
    in_.runningThink.bestMove = ComposeMove(SquareAt(1, 0), SquareAt(2, 2));
    in_.runningThink.rootScore = c.rootScore;
    in_.runningThink.depthReached = 7;
    in_.runningThink.pv.count = 1;
    in_.runningThink.pv.moves[0] = in_.runningThink.bestMove;
    const PanelModel m = BuildPanelModel(in_, playerIsRed_);
    EXPECT_EQ(m.hasEval, c.hasEval) << c.name;
    if (!c.hasEval) continue;
    EXPECT_EQ(m.redScore, c.redScore) << c.name;
    EXPECT_EQ(m.depth, 7) << c.name;
    EXPECT_EQ(m.evalText, ScoreText(c.redScore)) << c.name;
    EXPECT_FALSE(m.bestLine.empty()) << c.name;
    EXPECT_EQ(m.bestLine.find("(0)"), std::string::npos) << c.name;
  }
}

// Scores in the mate band read as moves to mate, with plies rounded up to whole moves: MateValue -
// 1 is one ply and one move, MateValue - 3 is three plies and two moves, and -(MateValue - 4) is
// four plies and two moves for Black. MateStoreLimit - 1 is not shown as a mate but as a plain
// number.
TEST(PanelTexts, ScoresAndClocksReadAsAPlayerReadsThem) {
  const std::pair<int32_t, const char*> scores[] = {
      {0, "+0"}, {85, "+85"}, {-120, "-120"}, {MateValue - 1, "红方1步杀"}, {MateValue - 3, "红方2步杀"},
      {-(MateValue - 4), "黑方2步杀"}, {MateStoreLimit - 1, "+19883"},
  };
  for (auto [score, text] : scores) EXPECT_EQ(ScoreText(score), text) << score;
  // Clocks round up to whole seconds, so 119001 ms reads 02:00 and 116500 ms reads 01:57. -3400 ms
  // rounds up to -3 s, and at 60:00 the minutes do not roll over into hours.
  const std::pair<int32_t, const char*> clocks[] = {
      {120000, "02:00"}, {119001, "02:00"}, {116500, "01:57"}, {999, "00:01"}, {0, "00:00"}, {-3400, "-00:03"}, {3600000, "60:00"},
  };
  for (auto [ms, text] : clocks) EXPECT_EQ(ClockText(ms), text) << ms;
}
