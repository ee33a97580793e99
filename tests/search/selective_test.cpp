#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "record/notation.h"
#include "search/selective_options.h"
#include "search_fixture.h"

namespace {

class SelectiveTest : public SearchTest {
 protected:
  void TearDown() override {
    SetSelectiveDefaults();
    SearchTest::TearDown();
  }
};

TEST_F(SelectiveTest, TheFileIsReadLeniently) {
  struct Case {
    const char* text;
    int skipped;
    int32_t lmr, divisor, window;
  };
  const Case cases[] = {
      {"LateMoveReduction 0\nLmrDivisor 300\n", 0, 0, 300, 25},
      {"latemovereduction 7   # any nonzero is on\nASPIRATIONWINDOW 40\n", 0, 1, 225, 40},
      {"LmrDivisor 5\nAspirationWindow 99999999999999999999\n", 1, 1, 100, 25},  // below range: raised; overflow: skipped
      {"NoSuchSwitch 1\nLmrDivisor\nLmrDivisor 2 3\nLmrDivisor x\n\n# only a comment\n", 4, 1, 225, 25},
      {"LmrDivisor -4000\r\nLateMoveReduction 0\r\n", 0, 0, 100, 25},  // CRLF lines read as well
      {"", 0, 1, 225, 25},
  };
  for (const Case& c : cases) {
    SetSelectiveDefaults();
    EXPECT_EQ(ParseSelectiveText(c.text), c.skipped) << c.text;
    EXPECT_EQ(Selective.LateMoveReduction, c.lmr) << c.text;
    EXPECT_EQ(Selective.LmrDivisor, c.divisor) << c.text;
    EXPECT_EQ(Selective.AspirationWindow, c.window) << c.text;
  }
}

TEST_F(SelectiveTest, SavedValuesComeBackAndOffTurnsEverySwitchOff) {
  SetSelectiveOff();
  for (const SelectiveField& f : SelectiveFields())
    if (f.check) EXPECT_EQ((Selective.*f.field).load(), 0) << f.name;
  Selective.LmrDivisor = 333;
  const std::string path = ::testing::TempDir() + "techniques.txt";
  ASSERT_TRUE(SaveSelectiveOptions(path));
  SetSelectiveDefaults();
  int skipped = -1;
  ASSERT_TRUE(LoadSelectiveOptions(path, &skipped));
  EXPECT_EQ(skipped, 0);
  EXPECT_EQ(Selective.LmrDivisor, 333);
  EXPECT_EQ(Selective.LateMoveReduction, 0);
  std::remove(path.c_str());
  EXPECT_FALSE(LoadSelectiveOptions(path));
  EXPECT_FALSE(LoadSelectiveOptions(::testing::TempDir()));
}

// A mate found longer than the iteration's depth (through extensions) does not end the think:
// a shorter one may lie within the next iterations. Once the mate fits the depth, it does.
TEST_F(SelectiveTest, AMateLongerThanTheDepthKeepsTheThinkGoing) {
  const char* const fen = "3akab2/9/2n4c1/r8/2b1R4/9/9/9/9/3K5 b";  // mate in 9 plies, first seen at depth 6
  Selective.MateDeepening = 0;
  const Result first = Search(fen, 12);
  Selective.MateDeepening = 1;
  const Result deeper = Search(fen, 12);
  EXPECT_GE(first.score, WinValue);
  EXPECT_LT(first.depth, MateValue - first.score);
  EXPECT_GE(deeper.score, first.score);
  EXPECT_EQ(deeper.depth, MateValue - deeper.score) << "stops at the iteration the mate fits";
  EXPECT_TRUE(IsLegal(deeper.move));
}

// Quiet moves that leave a bare king no move win in this game: they are never pruned as late
// or futile, so the shortest such mate is found.
TEST_F(SelectiveTest, AQuietMoveThatLeavesNoMoveIsNotPruned) {
  const Result r = Search("4k4/9/9/9/9/9/9/9/4A4/R2AK4 w", 8);
  EXPECT_EQ(MoveToCoordinates(r.move), "a0a8");
  EXPECT_EQ(r.score, MateValue - 3);
}

}  // namespace
