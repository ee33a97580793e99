#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "search/selective_options.h"
#include "search_fixture.h"

namespace {

class SelectiveOptionsTest : public SearchTest {
 protected:
  void TearDown() override {
    SetSelectiveDefaults();
    SearchTest::TearDown();
  }
};

TEST_F(SelectiveOptionsTest, TheFileIsReadLeniently) {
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

TEST_F(SelectiveOptionsTest, SavedValuesComeBackAndOffTurnsEverySwitchOff) {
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

}  // namespace
