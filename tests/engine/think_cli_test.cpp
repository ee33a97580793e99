// The engine's think and bench commands, run as a real process.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine_process.h"
#include "rules/fen.h"
#include "rules/movegen.h"
#include "rules/position.h"

namespace {

constexpr const char* StartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
constexpr const char* Middlegame = "r1bakab1r/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1CN1C4/9/R1BAKABNR w";
constexpr const char* RookMateIn1 = "3ak4/2R3R2/9/9/9/9/9/9/9/3K5 w";
constexpr const char* BlackToMove = "2bakab2/9/1cn1R1nc1/p1p3p1p/9/9/P1P1P1P1P/1C5C1/9/1NBAKABNR b";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whether the coordinate move is legal in the position.
bool IsLegalIn(const std::string& fen, const std::string& move) {
  EnsureCoreTables();
  SetPositionFromFen(fen.c_str(), false);
  const MoveSlot slot = MoveFromText(move.c_str());
  if (!slot) return false;
  BoardArrays board = static_cast<const BoardArrays&>(Position);
  return IsPlayerMoveValid(slot, board, Position.SideToMove, true);
}

struct ThinkOutput {
  std::vector<int> progressDepths;  // in the order printed
  std::string lastProgressScore;
  bool hasFinal = false;
  std::string move;
  int score = 0;
  int depth = 0;
};

// Progress lines ("depth 3+ score 12 nodes ...") and the final bestmove line.
ThinkOutput ParseThink(const std::string& out) {
  static const std::regex progress(R"(^depth (\d+)\+? score (-?\d+) nodes \d+ nps \d+ time \d+ pv .*)");
  static const std::regex final(R"(^bestmove ([a-i][0-9][a-i][0-9]) score (-?\d+) depth (\d+)$)");
  ThinkOutput r;
  std::smatch m;
  for (const std::string& line : Lines(out)) {
    if (std::regex_match(line, m, progress)) {
      r.progressDepths.push_back(std::stoi(m[1]));
      r.lastProgressScore = m[2];
    } else if (std::regex_match(line, m, final)) {
      r.hasFinal = true;
      r.move = m[1];
      r.score = std::stoi(m[2]);
      r.depth = std::stoi(m[3]);
    }
  }
  return r;
}

struct ThinkCase {
  const char* name;
  const char* fen;
  const char* options;
  int score;  // 0: any
  int depth;  // 0: any
};

TEST(EngineThinkTest, PrintsProgressAndALegalBestMove) {
  const ThinkCase cases[] = {
      {"mate in 1", RookMateIn1, "--depth 3", 19998, 0},  // a found mate ends the deepening
      {"start position", StartFen, "--depth 4", 0, 4},
      {"middlegame", Middlegame, "--depth 5", 0, 5},
      {"black to move", BlackToMove, "--depth 4", 0, 4},
      {"time limit", Middlegame, "--time 200", 0, 0},  // the start position is answered from the book
      {"time and depth", Middlegame, "--depth 3 --time 5000", 0, 0},
  };
  for (const ThinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    const EngineRun run = RunEngine("think " + Quoted(c.fen) + " " + c.options);
    ASSERT_EQ(run.status, 0) << run.out;
    const ThinkOutput r = ParseThink(run.out);
    ASSERT_TRUE(r.hasFinal) << run.out;
    EXPECT_TRUE(IsLegalIn(c.fen, r.move)) << r.move << "\n" << run.out;
    ASSERT_FALSE(r.progressDepths.empty()) << run.out;
    for (size_t i = 1; i < r.progressDepths.size(); ++i)
      EXPECT_LE(r.progressDepths[i - 1], r.progressDepths[i]) << run.out;
    // The closing progress line names the iteration running at the end: one the clock cut
    // short is one deeper than the depth reached.
    const bool timed = std::string(c.options).find("--time") != std::string::npos;
    EXPECT_GE(r.progressDepths.back(), r.depth) << run.out;
    EXPECT_LE(r.progressDepths.back(), r.depth + (timed ? 1 : 0)) << run.out;
    EXPECT_GE(r.depth, 1) << run.out;
    if (c.depth) EXPECT_EQ(r.depth, c.depth) << run.out;
    if (c.score) EXPECT_EQ(r.score, c.score) << run.out;
  }
}

TEST(EngineThinkTest, BadArgumentsGetAMessageAndStatusTwo) {
  const std::string fen = Quoted(StartFen);
  const struct {
    std::string args;
    const char* message;
  } cases[] = {
      {"think", "usage"},
      {"think \"not a position\" --depth 2", "bad FEN"},
      {"think \"4k4/9/9/9/9/9/9/9/9/4K4 w\" --depth 2", "bad FEN"},  // kings face each other
      {"think " + fen + " --depth 0", "depth"},
      {"think " + fen + " --depth abc", "depth"},
      {"think " + fen + " --depth 65", "depth"},
      {"think " + fen + " --depth -3", "depth"},
      {"think " + fen + " --time soon", "time"},
      {"think " + fen + " --nodes 100", "usage"},
      {"think " + fen + " --depth", "usage"},
      {"think " + fen + " --opt /nonexistent/none.opt --depth 2", "option file"},
  };
  for (const auto& c : cases) {
    const EngineRun run = RunEngine(c.args);
    EXPECT_EQ(run.status, 2) << c.args << "\n" << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << c.args << "\n" << run.out;
    EXPECT_EQ(run.out.find("bestmove"), std::string::npos) << c.args << "\n" << run.out;
  }
}

struct BenchOutput {
  int positions = 0;
  unsigned long long positionNodes = 0;  // the per-position counts added up
  unsigned long long nodes = 0;
  bool endsWithTotals = false;
};

BenchOutput ParseBench(const std::string& out) {
  static const std::regex position(R"(^Position +\d+: nodes +(\d+) +bestmove [a-i][0-9][a-i][0-9] +score -?\d+$)");
  static const std::regex searched(R"(^Nodes searched: (\d+)$)");
  static const std::regex rate(R"(^Nodes/second: \d+$)");
  BenchOutput r;
  const std::vector<std::string> lines = Lines(out);
  std::smatch m;
  for (const std::string& line : lines)
    if (std::regex_match(line, m, position)) {
      ++r.positions;
      r.positionNodes += std::stoull(m[1]);
    }
  const size_t n = lines.size();
  if (n >= 2 && std::regex_match(lines[n - 2], m, searched) && std::regex_match(lines[n - 1], rate)) {
    r.nodes = std::stoull(m[1]);
    r.endsWithTotals = true;
  }
  return r;
}

// The node count is the bench's signature: the same for every run of the same build.
TEST(EngineBenchTest, PrintsEveryPositionAndADeterministicTotal) {
  const EngineRun first = RunEngine("bench 4");
  const EngineRun second = RunEngine("bench 4");
  ASSERT_EQ(first.status, 0) << first.out;
  ASSERT_EQ(second.status, 0) << second.out;
  const BenchOutput a = ParseBench(first.out), b = ParseBench(second.out);
  ASSERT_TRUE(a.endsWithTotals) << first.out;
  EXPECT_GE(a.positions, 10) << first.out;
  EXPECT_EQ(a.nodes, a.positionNodes) << first.out;
  EXPECT_GT(a.nodes, 0u);
  ASSERT_TRUE(b.endsWithTotals) << second.out;
  EXPECT_EQ(a.nodes, b.nodes);
  EXPECT_EQ(a.positions, b.positions);
  // A deeper bench searches more.
  const EngineRun deeper = RunEngine("bench 5");
  ASSERT_EQ(deeper.status, 0) << deeper.out;
  EXPECT_GT(ParseBench(deeper.out).nodes, a.nodes) << deeper.out;
}

// The signatures at the default depth: the designed search (every technique beyond it off)
// and the search as it plays. A change to either is a change to what the engine does.
TEST(EngineBenchTest, TheSignaturesOfTheDesignedAndTheDefaultSearch) {
  const EngineRun designed = RunEngine("bench designed");
  ASSERT_EQ(designed.status, 0) << designed.out;
  EXPECT_EQ(ParseBench(designed.out).nodes, 2019121u) << designed.out;
  const EngineRun current = RunEngine("bench 8");
  ASSERT_EQ(current.status, 0) << current.out;
  EXPECT_EQ(ParseBench(current.out).nodes, 193533u) << current.out;
}

// With threads N the positions are searched once more with N threads: the one-thread part
// keeps its signature, and the speed of both is printed.
TEST(EngineBenchTest, ThreadsSearchThePositionsAgainAndPrintBothSpeeds) {
  const EngineRun plain = RunEngine("bench 5");
  const EngineRun run = RunEngine("bench 5 threads 2");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 5u) << run.out;
  const size_t n = lines.size();
  std::smatch m;
  static const std::regex searched(R"(^Nodes searched: (\d+)$)");
  ASSERT_TRUE(std::regex_match(lines[n - 5], m, searched)) << run.out;
  EXPECT_EQ(std::stoull(m[1]), ParseBench(plain.out).nodes) << run.out;
  EXPECT_TRUE(std::regex_match(lines[n - 3], std::regex(R"(^Threads 1: nodes/CPU-second \d+$)"))) << run.out;
  EXPECT_TRUE(std::regex_match(lines[n - 2],
                               std::regex(R"(^Threads 2: nodes [1-9]\d* +nodes/second \d+ +nodes/CPU-second \d+$)")))
      << run.out;
  EXPECT_TRUE(std::regex_match(lines[n - 1], std::regex(R"(^Nodes/second with 2 threads against one: \d+\.\d\d$)")))
      << run.out;
}

TEST(EngineBenchTest, RefusesABadDepth) {
  for (const char* args : {"bench 0", "bench x", "bench 65", "bench -1", "bench 4 5", "bench designed designed",
                           "bench 4 designed 5", "bench threads", "bench threads 1", "bench threads 65",
                           "bench 4 threads 2 threads 3", "bench 4 threads x"}) {
    const EngineRun run = RunEngine(args);
    EXPECT_EQ(run.status, 2) << args << "\n" << run.out;
    EXPECT_NE(run.out.find("usage"), std::string::npos) << args << "\n" << run.out;
    EXPECT_EQ(run.out.find("Nodes searched"), std::string::npos) << args << "\n" << run.out;
  }
}

}  // namespace
