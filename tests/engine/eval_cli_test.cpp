// The engine's eval command and perft --evasions, run as a real process.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "engine_process.h"

namespace {

// "Label: number ..." lines, by label.
std::map<std::string, long> Numbers(const std::string& out) {
  std::map<std::string, long> values;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    size_t colon = line.find(": ");
    if (colon == std::string::npos) continue;
    try {
      values[line.substr(0, colon)] = std::stol(line.substr(colon + 2));
    } catch (...) {
    }
  }
  return values;
}

// The layers printed add up to the evaluation, the phase choosing king attack or pawns.
TEST(EngineEvalTest, LayersAddUpToTheEvaluation) {
  const char* fens[] = {
      "\"r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w\"",
      "\"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b\"",
      "\"3k5/9/9/p1p6/9/9/P1P1P4/9/9/4K4 b\"",
  };
  for (const char* fen : fens) {
    EngineRun run = RunEngine(std::string("eval ") + fen);
    ASSERT_EQ(run.status, 0) << run.out;
    auto v = Numbers(run.out);
    for (const char* label : {"Game phase", "Record value", "Tempo", "King attack", "Endgame pawns", "Rook pins",
                              "Evaluation", "Total material"})
      ASSERT_TRUE(v.count(label)) << label << "\n" << run.out;
    const long layer3 = v["Game phase"] >= 2 ? v["Endgame pawns"] : v["King attack"];
    EXPECT_EQ(v["Evaluation"], v["Record value"] + v["Tempo"] + layer3 + v["Rook pins"]) << run.out;
    EXPECT_NE(run.out.find("count"), std::string::npos) << run.out;
  }
}

TEST(EngineEvalTest, BadArgumentsGetAMessageAndStatusTwo) {
  for (const char* args : {"eval", "eval \"not a position\"", "eval \"4k4/9/9/9/9/9/9/9/9/4K4 w\"",
                           "eval \"rnbakabnr/9 w\"", "eval \"4k4/9/9/9/9/9/9/9/9/3K5 w\" extra"}) {
    EngineRun run = RunEngine(args);
    EXPECT_EQ(run.status, 2) << args << "\n" << run.out;
    EXPECT_FALSE(run.out.empty()) << args;
  }
}

TEST(EnginePerftEvasionsTest, CountsTheSameTreeAsPlainPerft) {
  const std::string fen = "\"3a1a3/C1n1k4/9/4p4/9/4C4/9/9/9/3K5 b\"";  // a double check
  EngineRun plain = RunEngine("perft " + fen + " 3");
  EngineRun evasions = RunEngine("perft --evasions " + fen + " 3");
  ASSERT_EQ(plain.status, 0) << plain.out;
  ASSERT_EQ(evasions.status, 0) << evasions.out;
  EXPECT_NE(evasions.out.find("Nodes searched: 110\n"), std::string::npos) << evasions.out;
  auto counts = Numbers(evasions.out), plainCounts = Numbers(plain.out);
  counts.erase("Time");
  plainCounts.erase("Time");
  EXPECT_EQ(counts, plainCounts);
  EXPECT_GT(counts.size(), 1u);
}

TEST(EnginePerftEvasionsTest, BadArgumentsGetStatusTwo) {
  for (const char* args : {"perft --evasions", "perft --evasions \"4k4/9/9/9/9/9/9/9/9/3K5 w\"",
                           "perft --evasions \"bad\" 2", "perft \"4k4/9/9/9/9/9/9/9/9/3K5 w\" --evasions 2"}) {
    EngineRun run = RunEngine(args);
    EXPECT_EQ(run.status, 2) << args << "\n" << run.out;
  }
}

}  // namespace
