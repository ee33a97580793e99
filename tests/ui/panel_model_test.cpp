// What the side panel shows, from the overlay's inputs: turn, clocks and the engine's figures
// turned to Red's side.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "record/score_scale.h"
#include "rules/position.h"
#include "ui/panel_model.h"

namespace {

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

TEST_F(PanelModelTest, OnlyTheSideToMovesClockRuns) {
  for (int side : {Red, Black}) {
    board_.SideToMove = uint8_t(side);
    const PanelModel m = BuildPanelModel(in_, playerIsRed_, 1000, 4500);
    EXPECT_EQ(m.sideToMove, side);
    EXPECT_EQ(m.turnText, side == Red ? "轮到红方走棋" : "轮到黑方走棋");
    EXPECT_EQ(m.clockMs[side], in_.remainingMs[side] - 3500) << side;
    EXPECT_EQ(m.clockMs[1 - side], in_.remainingMs[1 - side]) << side;
    EXPECT_TRUE(m.clockRunning[side]);
    EXPECT_FALSE(m.clockRunning[1 - side]);
  }
  // A clock started "later" than now (another clock's reading) never adds time.
  EXPECT_EQ(BuildPanelModel(in_, playerIsRed_, 9000, 4500).clockMs[Black], 100000);
  EXPECT_EQ(BuildPanelModel(in_, playerIsRed_, 0, 0).rolesText, "你执红, 计算机执黑");
}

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
    const PanelModel m = BuildPanelModel(in_, playerIsRed_, 0, 0);
    EXPECT_EQ(m.hasEval, c.hasEval) << c.name;
    if (!c.hasEval) continue;
    EXPECT_EQ(m.redScore, c.redScore) << c.name;
    EXPECT_EQ(m.depth, 7) << c.name;
    EXPECT_EQ(m.evalText, ScoreText(c.redScore)) << c.name;
    EXPECT_FALSE(m.bestLine.empty()) << c.name;
    EXPECT_EQ(m.bestLine.find("(0)"), std::string::npos) << c.name;
  }
}

TEST(PanelTexts, ScoresAndClocksReadAsAPlayerReadsThem) {
  const std::pair<int32_t, const char*> scores[] = {
      {0, "+0"}, {85, "+85"}, {-120, "-120"}, {MateValue - 1, "红方1步杀"}, {MateValue - 3, "红方2步杀"},
      {-(MateValue - 4), "黑方2步杀"}, {MateStoreLimit - 1, "+19883"},
  };
  for (auto [score, text] : scores) EXPECT_EQ(ScoreText(score), text) << score;
  const std::pair<int32_t, const char*> clocks[] = {
      {120000, "02:00"}, {119001, "02:00"}, {116500, "01:57"}, {999, "00:01"}, {0, "00:00"}, {-3400, "-00:03"}, {3600000, "60:00"},
  };
  for (auto [ms, text] : clocks) EXPECT_EQ(ClockText(ms), text) << ms;
}
