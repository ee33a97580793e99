// jadeboard-engine's game and convert commands on PGN files, run as a real process.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine_process.h"

namespace {

namespace fs = std::filesystem;

const std::string Fixtures = std::string(JB_FIXTURES) + "/pgn/";

struct Case {
  const char* args;
  int status;
  const char* tail;  // what the output ends with
};

TEST(GameCommand, ReadsEachGameOfAPgnFileOrSaysWhyNot) {
  const Case cases[] = {
      {"two_games_gbk.pgn", 0, "FEN: r1b1kabr1/4a3c/1cn3n2/p1p1p1R1p/6p2/2P6/P3P1P1P/1CN1C1N2/9/R1BAKAB2 w\n"},
      {"two_games_gbk.pgn --game 2", 0, "   3. 后车进1  a0a1\nFEN: 5k3/9/9/9/9/R8/9/9/R8/3K5 b\n"},
      {"opening_wxf.pgn", 0, "  14. 士4进5  d9e8\nFEN: r1b1kabr1/4a3c/1cn3n2/p1p1p1R1p/6p2/2P6/P3P1P1P/1CN1C1N2/9/R1BAKAB2 w\n"},
      {"two_games_gbk.pgn --game 3", 2, "holds 2 games, not 3\n"},
      {"missing.pgn", 2, "cannot be read: the file cannot be opened\n"},
  };
  for (const Case& c : cases) {
    const std::string args = std::string(c.args);
    EngineRun run = RunEngine("game " + Fixtures + args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.out;
    const std::string tail = c.tail;
    ASSERT_GE(run.out.size(), tail.size()) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail) << c.args;
  }
}

TEST(GameCommand, ConvertWritesPgnThatReadsToTheSameGames) {
  const fs::path dir = fs::temp_directory_path() / ("jb_convert_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string out = (dir / "out.pgn").string();
  EngineRun run = RunEngine("convert " + Fixtures + "two_games_gbk.pgn " + out);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, out + ": 2 games written\n");
  EngineRun second = RunEngine("game " + out + " --game 2");
  EXPECT_EQ(second.status, 0) << second.out;
  EXPECT_NE(second.out.find("FEN: 5k3/9/9/9/9/R8/9/9/R8/3K5 b\n"), std::string::npos) << second.out;
  // A failed conversion leaves an existing file as it was.
  EngineRun failed = RunEngine("convert " + Fixtures + "missing.pgn " + out);
  EXPECT_EQ(failed.status, 2);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("[Event \"残局\"]"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
