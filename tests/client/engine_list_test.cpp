// The data folder's list of outside engines: what reads, what is refused as damaged (leaving the
// built-in engine), and that what is written reads back the same.
#include <gtest/gtest.h>

#include <string>

#include "client/engine_list.h"

namespace {

// Every case is read, written with WriteEngineList and read again, and programs, arguments and
// choice must survive the round trip; args belongs to the engine line above it, and chosen is 0
// when no choice line is given.
TEST(EngineList, ReadsTheListAndItsChoice) {
  struct Case {
    const char* name;
    std::string text;
    size_t engines, chosen;
    const char* lastArgs;
  };
  const Case cases[] = {
      {"two engines", "jadeboard engines 1\nengine /usr/games/a\nengine /opt/b c/d\nargs --x 1\nchosen 2\n", 2, 2,
       "--x 1"},
      {"CRLF and blank lines", "jadeboard engines 1\r\n\r\nengine /a\r\nchosen 0\r\n", 1, 0, ""},
      {"no choice line", "jadeboard engines 1\nengine /a\n", 1, 0, ""},
      {"empty list", "jadeboard engines 1\n", 0, 0, ""},
      {"no final line break", "jadeboard engines 1\nengine /a\nchosen 1", 1, 1, ""},
  };
  for (const Case& c : cases) {
    EngineList list;
    ASSERT_TRUE(ReadEngineList(c.text, list)) << c.name;
    ASSERT_EQ(list.engines.size(), c.engines) << c.name;
    EXPECT_EQ(list.chosen, c.chosen) << c.name;
    if (c.engines) EXPECT_EQ(list.engines.back().args, c.lastArgs) << c.name;
    EngineList again;
    ASSERT_TRUE(ReadEngineList(WriteEngineList(list), again)) << c.name;
    ASSERT_EQ(again.engines.size(), list.engines.size()) << c.name;
    for (size_t i = 0; i < list.engines.size(); ++i) {
      EXPECT_EQ(again.engines[i].program, list.engines[i].program) << c.name;
      EXPECT_EQ(again.engines[i].args, list.engines[i].args) << c.name;
    }
    EXPECT_EQ(again.chosen, list.chosen) << c.name;
  }
}

// Each damaged text must fail and also empty a list that held an engine and reset its choice to 0.
// Refused: wrong or missing header, chosen beyond the engine count, repeated, non-numeric,
// negative or overflowing chosen, args before any engine or twice for one, engine with no program,
// an unknown keyword, a control byte, an embedded NUL (the explicit length 32 keeps it in the
// string), a 5000-character path and too many engines.
TEST(EngineList, ADamagedFileGivesTheBuiltInEngineOnly) {
  std::string tooMany = "jadeboard engines 1\n";
  // The <= bound writes MaxListedEngines + 1 engine lines, one more than the limit.
  for (size_t i = 0; i <= MaxListedEngines; ++i) tooMany += "engine /e" + std::to_string(i) + "\n";
  const std::string cases[] = {
      "",
      "jadeboard engines 2\nengine /a\n",
      "engine /a\nchosen 1\n",
      "jadeboard engines 1\nengine /a\nchosen 2\n",
      "jadeboard engines 1\nengine /a\nchosen 1\nchosen 0\n",
      "jadeboard engines 1\nengine /a\nchosen one\n",
      "jadeboard engines 1\nengine /a\nchosen -1\n",
      "jadeboard engines 1\nengine /a\nchosen 99999999999999999999999\n",
      "jadeboard engines 1\nargs -x\nengine /a\n",
      "jadeboard engines 1\nengine /a\nargs -x\nargs -y\n",
      "jadeboard engines 1\nengine\nchosen 1\n",
      "jadeboard engines 1\nprogram /a\n",
      std::string("jadeboard engines 1\nengine /a\x01\n"),
      std::string("jadeboard engines 1\nengine /a\0b\n", 32),
      "jadeboard engines 1\nengine /" + std::string(5000, 'a') + "\n",
      tooMany,
  };
  for (const std::string& text : cases) {
    EngineList list;
    list.engines.push_back({"/left", ""});
    list.chosen = 1;
    EXPECT_FALSE(ReadEngineList(text, list)) << text.substr(0, 80);
    EXPECT_TRUE(list.engines.empty()) << text.substr(0, 80);
    EXPECT_EQ(list.chosen, 0u) << text.substr(0, 80);
  }
}

// A program path with blanks is wrapped in double quotes and a quote inside it becomes three
// quotes; arguments follow after one blank, and empty arguments add nothing.
TEST(EngineList, TheCommandLineQuotesAProgramWithBlanks) {
  struct Case {
    ListedEngine engine;
    const char* line;
  };
  const Case cases[] = {
      {{"/usr/games/fairy-stockfish", ""}, "/usr/games/fairy-stockfish"},
      {{"/usr/games/eng", "--threads 2"}, "/usr/games/eng --threads 2"},
      {{"/opt/my engines/eng", "-q"}, "\"/opt/my engines/eng\" -q"},
      {{"/opt/a\"b c", ""}, "\"/opt/a\"\"\"b c\""},
  };
  for (const Case& c : cases) EXPECT_EQ(EngineCommandLine(c.engine), c.line);
}

}  // namespace
