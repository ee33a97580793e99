#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/messages.h"
#include "common/perf_timer.h"
#include "common/system_memory.h"
#include "common/token_reader.h"
#include "common/trig_tables.h"

namespace {

TEST(ConfigTest, ValuesBeforeTheCheckBlockAreKeptEvenWhenRefused) {
  struct Case { const char* text; bool accepted; int hash; int second; };
  const Case cases[] = {
      {"HashSizeMB 64 Reserved 3 333 444 555 666 777", true, 64, 3},
      {"HashSizeMB 128 Reserved 2 333 444 555 666 0", false, 128, 2},
      {"HashSizeMB 256 Reserved 5 333 444 555", false, 256, 5},
      {"HashSizeMB lots Reserved 5 333 444 555 666 777", false, 32, 1},
      {"", false, 32, 1},
  };
  for (const Case& c : cases) {
    HashSizeMB = 32;
    ConfigSecondValue = 1;
    EXPECT_EQ(ReadConfigText(c.text), c.accepted) << c.text;
    EXPECT_EQ(HashSizeMB, c.hash) << c.text;
    EXPECT_EQ(ConfigSecondValue, c.second) << c.text;
  }
}

TEST(ConfigTest, FileOnDiskAndMissingFile) {
  auto path = std::filesystem::temp_directory_path() / "jadeboard_config_test.ini";
  std::ofstream(path) << "Hash 16\nOther 1\n333 444 555 666 777\n";
  EXPECT_TRUE(ReadConfig(path.string()));
  EXPECT_EQ(HashSizeMB, 16);
  std::filesystem::remove(path);
  EXPECT_FALSE(ReadConfig(path.string()));
}

TEST(SystemMemoryTest, HashBitsShownByMemorySize) {
  EXPECT_EQ(HashBitsForMemory(256), 20);
  EXPECT_EQ(HashBitsForMemory(255), 19);
  EXPECT_EQ(HashBitsForMemory(200), 19);
  EXPECT_EQ(HashBitsForMemory(128), 19);
  EXPECT_EQ(HashBitsForMemory(127), 17);
  EXPECT_EQ(HashBitsForMemory(100), 17);
  EXPECT_GT(PhysicalMemoryMB, 1);
}

TEST(TokenReaderTest, FirstFailureStopsEveryLaterRead) {
  TokenReader in("label 12 -7 x 3.5 9");
  int32_t a = 0, b = 0, c = 0;
  EXPECT_TRUE(in.Label());
  EXPECT_TRUE(in.Int(a));
  EXPECT_TRUE(in.Int(b));
  EXPECT_FALSE(in.Int(c));
  EXPECT_TRUE(in.Failed());
  EXPECT_FALSE(in.Label());  // the word is not skipped after a failure
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, -7);
  float f = 0;
  TokenReader floats("0.25 -1e3 abc");
  EXPECT_TRUE(floats.Float(f));
  EXPECT_FLOAT_EQ(f, 0.25f);
  EXPECT_TRUE(floats.Float(f));
  EXPECT_FLOAT_EQ(f, -1000.0f);
  EXPECT_FALSE(floats.Float(f));
  int32_t v;
  for (const char* bad : {"2147483648", "-2147483649", "+", "--1", ""}) EXPECT_FALSE(TokenReader(bad).Int(v)) << bad;
  EXPECT_TRUE(TokenReader("-2147483648").Int(v));
  EXPECT_EQ(v, INT32_MIN);
}

TEST(TrigTablesTest, TenthsOfADegreeRoundedDownToWholeDegrees) {
  BuildTrigTables();
  EXPECT_NEAR(SinDeg(29.95f), 0.5, 1e-6);  // index 299 reads entry 300: whole degree 30
  EXPECT_NEAR(SinDeg(29.85f), std::sin(29 * 0.017453292), 1e-6);
  EXPECT_NEAR(SinDeg(30.0f), 0.5, 1e-6);
  EXPECT_NEAR(SinDeg(-30.0f), -0.5, 1e-6);
  EXPECT_NEAR(CosDeg(-60.0f), 0.5, 1e-6);
  EXPECT_NEAR(CosDeg(359.95f), 1.0, 1e-6);  // the last entry, past the 3600 of the table proper
  EXPECT_NEAR(SinDeg(90.0f), 1.0, 1e-6);
  EXPECT_FLOAT_EQ(SinDeg(NAN), 0.0f);
}

TEST(PerfTimerTest, ElapsedMillisecondsFromCounts) {
  TimerInit();
  EXPECT_GT(TimerFrequency, 1000);
  EXPECT_DOUBLE_EQ(TimerElapsedMs(0, TimerFrequency), 1000.0);
  TimerStamp a, b;
  TimerNow(a);
  TimerNow(b);
  EXPECT_GE(TimerElapsedMs(a, b), 0.0);
}

}  // namespace

TEST(MessageBoxWatcherTest, IsToldAroundEveryBoxEvenOneOpenedFromInsideAnother) {
  std::vector<std::string> events;
  const MessageHandler previous = SetMessageHandler([&](std::string_view text, std::string_view, MessageIcon, bool) {
    events.push_back("shown " + std::string(text));
    // A box whose handler runs another (a nested event loop answering a second message).
    if (text == "outer") ShowStatement("inner", "t");
    return true;
  });
  SetMessageBoxWatcher([&](bool open) { events.push_back(open ? "open" : "closed"); });
  EXPECT_TRUE(AskYesNo("question", "t"));
  ShowMessage("outer", "t");
  SetMessageBoxWatcher(nullptr);
  ShowStatement("unwatched", "t");
  SetMessageHandler(previous);
  const std::vector<std::string> expected = {"open",        "shown question", "closed", "open",  "shown outer",
                                             "open",        "shown inner",    "closed", "closed", "shown unwatched"};
  EXPECT_EQ(events, expected);
}
