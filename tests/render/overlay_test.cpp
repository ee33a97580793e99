// The overlay's data without a window: the font's glyphs, the curve's points, the layout of
// the status and book lines, and the think-details texts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "render/overlay_font.h"
#include "render/overlays.h"
#include "rules/position.h"
#include "search/think_options.h"

namespace {

std::vector<uint8_t> Glyph(int code) {
  const uint8_t* rows = OverlayGlyph(code);
  return rows ? std::vector<uint8_t>(rows, rows + GlyphHeight) : std::vector<uint8_t>();
}

TEST(OverlayFont, EveryPrintableCharacterHasItsOwnGlyph) {
  std::set<std::vector<uint8_t>> seen;
  for (int code = FirstGlyph; code <= LastGlyph; ++code) {
    std::vector<uint8_t> rows = Glyph(code);
    ASSERT_EQ(rows.size(), size_t(GlyphHeight)) << code;
    int lit = 0;
    for (uint8_t row : rows) lit += __builtin_popcount(row);
    if (code == ' ')
      EXPECT_EQ(lit, 0);
    else
      EXPECT_GT(lit, 1) << char(code);
    EXPECT_EQ(rows[GlyphHeight - 1], 0) << char(code) << ": the top row stays free between lines";
    for (uint8_t row : rows) EXPECT_EQ(row & 1, 0) << char(code) << ": the right column separates characters";
    EXPECT_TRUE(seen.insert(rows).second) << char(code) << " looks like another character";
  }
}

TEST(OverlayFont, LettersStandOnTheBaselineAndDescendersHangBelow) {
  // Rows 0 and 1 lie below the baseline (origin y 2).
  for (char c : std::string("ABHXZaehmnoxz0123456789")) {
    std::vector<uint8_t> rows = Glyph(c);
    EXPECT_EQ(rows[0] | rows[1], 0) << c;
    EXPECT_NE(rows[2], 0) << c << " does not reach the baseline";
  }
  for (char c : std::string("gjpqy")) EXPECT_NE(Glyph(c)[0] | Glyph(c)[1], 0) << c;
}

TEST(OverlayFont, CharactersOutsideThePrintableRangeHaveNoGlyphAndNoWidth) {
  for (int code : {0, 9, 10, 31, 127, 128, 200, 255}) EXPECT_EQ(OverlayGlyph(code), nullptr) << code;
  EXPECT_EQ(PrintedWidth("Ab1"), 3 * GlyphAdvance);
  EXPECT_EQ(PrintedWidth("A\tb\x7f"), 2 * GlyphAdvance);
  EXPECT_EQ(PrintedWidth("炮二平五"), 0);  // UTF-8 bytes are all above 127
}

TEST(EvalCurve, PointsOfThreeMovesScaledToHalfTheWindow) {
  MoveRecord records[3] = {};
  records[0].score = 0;
  records[1].score = 150;
  records[2].score = -150;
  std::vector<CurvePoint> points = EvalCurvePoints(records, 3, 480);
  ASSERT_EQ(points.size(), 3u);
  const float expected[3][2] = {{0, 0}, {300, 220}, {600, -220}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(points[size_t(i)].x, expected[i][0], 1e-3) << i;
    EXPECT_NEAR(points[size_t(i)].y, expected[i][1], 1e-3) << i;
  }
  // One move gives no x scale: no curve (and no division by zero).
  EXPECT_TRUE(EvalCurvePoints(records, 1, 480).empty());
  EXPECT_TRUE(EvalCurvePoints(records, 0, 480).empty());
}

class OverlayLayout : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    NewGamePosition();
    SetThinkOptDefaults();
    inputs.width = 740;
    inputs.height = 480;
    inputs.board = &DisplayPosition;
    inputs.activity = ThinkActivity::ComputerThinking;  // leaves the live position alone
    inputs.remainingMs[Red] = 95500;
    inputs.remainingMs[Black] = 120000;
  }
  OverlayInputs inputs;
};

TEST_F(OverlayLayout, SearchLinesShowTheOptionsAndTheClock) {
  inputs.lastThink.depthReached = 9;
  inputs.lastThink.elapsed = 1234.5f;
  inputs.lastThink.nodesPerMs = 250.25f;
  inputs.lastEngineScore = -12;
  inputs.statusText = "status";
  std::vector<std::string> lines = SearchStatusTexts(inputs, 12.5f);
  ASSERT_EQ(lines.size(), 6u);
  // Red is on display: its 95 s come first.
  EXPECT_EQ(lines[0], "Pri=0 Lev=7 TLm=5.0(95:120) Tra=1(12.5)0,1,1 PVS=1 NV=1(Rd=8,Sd=2)");
  EXPECT_EQ(lines[1], "Ext(+10+24 QLCap=3 Chk=1,DLf=12,ReCap=1,Sgl=1)");
  EXPECT_EQ(lines[2], "HPr:4000,Pv=1,Re=1,SD=2,wd=2 IID=1,Sd=3");
  EXPECT_EQ(lines[3], "RpD=1,1 GenMove(Next=1,QS=1,Fast Rook,Cannon=1) Ponder=0 R=1000 RecF=0,1");
  EXPECT_EQ(lines[4], "Step 0:NONO(0) Turn=1 Value=-12 Cost1234.500ms nps=250.250k");
  EXPECT_EQ(lines[5], "9 status");
}

TEST_F(OverlayLayout, StatusColumnRunsDownFromTheTopThirteenPixelsApart) {
  std::vector<OverlayLine> column = StatusColumn(inputs);
  ASSERT_FALSE(column.empty());
  EXPECT_EQ(column.front().y, 480 - 12);
  EXPECT_EQ(column.front().text.rfind("Pos(", 0), 0u);
  // While the computer thinks the three position lines stay empty; the search lines keep their rows.
  const OverlayLine& pri = column[column.size() - 6];
  EXPECT_EQ(pri.text.rfind("Pri=", 0), 0u);
  EXPECT_EQ(pri.y, 480 - 12 - 4 * 13);
  EXPECT_EQ(column.back().y, 480 - 12 - 9 * 13);
  // The last status line ends just above the book heading.
  EXPECT_EQ(column.back().y - 13, 480 - 142);
}

TEST_F(OverlayLayout, PonderingReplacesThePositionLines) {
  inputs.activity = ThinkActivity::Pondering;
  inputs.ponderMove = MoveFromText("h9g7");
  inputs.ponderMs = 420;
  std::vector<OverlayLine> column = StatusColumn(inputs);
  ASSERT_GE(column.size(), 2u);
  EXPECT_EQ(column[1].text, "Pondering h9g7.. 420ms ");
  EXPECT_EQ(column[1].y, 480 - 25);
  EXPECT_EQ(column[2].text.rfind("Pri=", 0), 0u);
  EXPECT_EQ(column[2].y, 480 - 38);
}

TEST_F(OverlayLayout, BookBlockListsTheMovesAndMarksTheSelection) {
  const std::vector<uint16_t> moves = {uint16_t(MoveFromText("h2e2")), uint16_t(MoveFromText("b0c2"))};
  inputs.chineseNotation = true;
  std::vector<OverlayLine> block = BookBlock(inputs, moves, 1);
  ASSERT_EQ(block.size(), 5u);
  EXPECT_EQ(block[0].text, "Book(2/0)");
  EXPECT_EQ(block[0].y, 480 - 142);
  EXPECT_EQ(block[2].text, "0 炮二平五");
  EXPECT_EQ(block[3].text, "1 马八进七");
  EXPECT_EQ(block[3].y, 480 - 142 - 3 * 13);
  EXPECT_EQ(block[3].colour[2], 0.0f);  // the selected move is yellow
  EXPECT_NE(block[2].colour[1], 1.0f);
  EXPECT_EQ(block[4].text, "Sel=1 马八进七");

  // The line under the mouse: move 0's glyphs span window rows H-142-26-2 .. H-142-26+11.
  const int baseline0 = 480 - 142 - 26;
  EXPECT_EQ(BookLineUnderMouse(480, 2, 20, 480 - 1 - baseline0), 0);
  EXPECT_EQ(BookLineUnderMouse(480, 2, 20, 480 - 1 - (baseline0 - 13)), 1);
  EXPECT_EQ(BookLineUnderMouse(480, 2, 20, 480 - 1 - (baseline0 - 26)), -1);  // below the last move
  EXPECT_EQ(BookLineUnderMouse(480, 2, 20, 480 - 1 - (baseline0 + 13)), -1);  // the state line
  EXPECT_EQ(BookLineUnderMouse(480, 2, 600, 480 - 1 - baseline0), -1);       // over the board
}

TEST_F(OverlayLayout, ThinkDetailsLines) {
  ThinkReport report;
  report.bestMove = MoveFromText("h2e2");
  report.rootScore = 15;
  report.depthReached = 8;
  report.elapsed = 2000;
  report.totalNodes = 500000;
  report.pv.count = 2;
  report.pv.moves[0] = MoveFromText("h2e2");
  report.pv.moves[1] = MoveFromText("h9g7");
  ThinkProgressContext context;
  context.board = &DisplayPosition;
  EXPECT_EQ(ThinkProgressText(report, false, context).line, "   v=15 h2e2(15) h9g7 ");
  EXPECT_EQ(ThinkProgressText(report, true, context).line, "8 v=15 h2e2 Cost2.000s node=500000 nps=250.000k");
  context.chineseNotation = true;
  EXPECT_EQ(ThinkProgressText(report, false, context).line, "   v=15 炮二平五(15) 犸8进7 ");
  EXPECT_EQ(ThinkProgressText(report, true, context).line, "8 v=15 炮二平五 Cost2.000s node=500000 nps=250.000k");
  EXPECT_TRUE(ThinkProgressText(report, true, context).bookNote.empty());

  report.bestMove = 0;
  report.elapsed = 0;
  context.bookMove = true;
  ThinkDetailsText text = ThinkProgressText(report, true, context);
  EXPECT_EQ(text.line, "8 v=15 NO_MOVE Cost0.000s node=500000 nps=0.000k");
  EXPECT_EQ(text.bookNote, "开局库走法:");
}

// A pondering think searches after the predicted reply, which the display does not show yet:
// its lines are named on the board after that reply.
TEST_F(OverlayLayout, PonderingLinesAreNamedAfterThePredictedReply) {
  ThinkReport report;
  report.bestMove = MoveFromText("h9g7");
  report.rootScore = -4;
  report.depthReached = 6;
  report.pv.count = 3;
  report.pv.moves[0] = MoveFromText("h9g7");
  report.pv.moves[1] = MoveFromText("e2e6");
  report.pv.moves[2] = MoveFromText("g6g5");
  ThinkProgressContext context;
  context.board = &DisplayPosition;
  context.chineseNotation = true;
  context.ponderMove = MoveFromText("h2e2");
  EXPECT_EQ(ThinkProgressText(report, false, context).line, "   v=-4 犸8进7(-4) 炮五进4 卒7进1 ");
  EXPECT_TRUE(ThinkProgressText(report, true, context).line.starts_with("6 v=-4 犸8进7 Cost"));
}

}  // namespace
