// What the protocol front end reads from a go line and writes back: the clock and limits a go
// line gives, scores in the GUIs' units, and echoed text made safe to print.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/protocol_go.h"
#include "engine/protocol_score.h"
#include "engine/protocol_text.h"
#include "rules/position.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// ---- go lines to clocks and limits ----

struct GoCase {
  const char* name;
  bool ucci, millisec;
  int side;
  const char* line;
  // The clock the think gets (after the default move time, when it is taken).
  int64_t remaining, increment;
  int32_t movesToGo;
  int64_t moveTime;
  bool timed;
  int64_t depth;
  bool problems;   // some word was passed over
  bool defaulted;  // the default move time was taken
  size_t searchMoves;
};
void PrintTo(const GoCase& c, std::ostream* os) { *os << c.name; }

const GoCase GoCases[] = {
    // name, ucci, millisec, side, line, remaining, increment, moves to go, move time, timed, depth,
    // problems, defaulted, search moves
    {"UcciMoveTime", true, false, Red, "go movetime 300", -1, 0, 0, 300, true, 0, false, false, 0},
    {"UcciFixedTimePerMove", true, true, Red, "go time 3000 opptime 3000 movetime 2970", 3000, 0, 0, 2970, true, 0,
     false, false, 0},
    {"UcciFixedTimePerMoveInSeconds", true, false, Red, "go time 3000 opptime 3000 movetime 2970", 3000000, 0, 0, 2970,
     true, 0, false, false, 0},
    {"UcciMoveTimeBeyondTheClock", true, true, Black, "go time 1000 movetime 5000", 1000, 0, 0, 1000, true, 0, false,
     false, 0},
    {"UcciSecondsTime", true, false, Red, "go time 3 increment 0.5", 3000, 500, 0, -1, true, 0, false, false, 0},
    {"UcciMillisecTime", true, true, Black, "go time 5000 increment 200 movestogo 7", 5000, 200, 7, -1, true, 0, false,
     false, 0},
    {"UcciClockRunOut", true, false, Red, "go time -0.5 increment 0", 0, 0, 0, -1, true, 0, false, false, 0},
    {"UcciUnreadableTime", true, false, Red, "go time soon", -1, 0, 0, 1000, true, 0, true, true, 0},
    {"UcciDraw", true, false, Red, "go draw depth 4", -1, 0, 0, -1, false, 4, false, false, 0},
    {"UcciPonder", true, false, Red, "go ponder time 3 increment 0", 3000, 0, 0, -1, true, 0, false, false, 0},
    {"UciMovesToGoZero", false, false, Red, "go movestogo 0 wtime 1000 btime 1000", 1000, 0, 0, -1, true, 0, false,
     false, 0},
    {"UciMovesToGo", false, false, Red, "go wtime 1000 btime 1000 movestogo 5", 1000, 0, 5, -1, true, 0, false, false,
     0},
    {"UciUnknownWordFirst", false, false, Red, "go foo wtime 1000 btime 1000", 1000, 0, 0, -1, true, 0, true, false, 0},
    {"UciBlacksClock", false, false, Black, "go wtime 1000 btime 5000 winc 0 binc 100", 5000, 100, 0, -1, true, 0,
     false, false, 0},
    {"UciNegativeClock", false, false, Red, "go wtime -20 btime 100", 0, 0, 0, -1, true, 0, false, false, 0},
    {"UciOnlyTheOpponentsClock", false, false, Black, "go wtime 1000", -1, 0, 0, 1000, true, 0, false, true, 0},
    {"UciValueMissingAtTheEnd", false, false, Black, "go wtime 1000 btime", -1, 0, 0, 1000, true, 0, true, true, 0},
    {"UciDepthZero", false, false, Red, "go depth 0", -1, 0, 0, 1000, true, 0, true, true, 0},
    {"UciDepthWithoutNumber", false, false, Red, "go depth nodes 5000", -1, 0, 0, -1, false, 0, true, false, 0},
    {"UcciDepthInfinite", true, false, Red, "go depth infinite", -1, 0, 0, -1, false, 0, false, false, 0},
    {"UciSearchMovesNotAMove", false, false, Red, "go searchmoves zz depth 5", -1, 0, 0, -1, false, 5, true, false, 0},
    {"UciSearchMovesThenDepth", false, false, Red, "go searchmoves a3a4 h2e2 depth 5", -1, 0, 0, -1, false, 5, false,
     false, 2},
    {"UciMate", false, false, Red, "go mate 2", -1, 0, 0, -1, false, 5, false, false, 0},
    {"UciInfiniteWithClock", false, false, Red, "go infinite wtime 1000 btime 1000", 1000, 0, 0, -1, false, 0, false,
     false, 0},
    {"UciPonderWithAnUnreadableClock", false, false, Red, "go ponder wtime soon btime soon", -1, 0, 0, 1000, true, 0,
     true, true, 0},
    {"BareGo", false, false, Red, "go", -1, 0, 0, -1, false, 0, false, false, 0},
};

class GoTest : public ::testing::TestWithParam<GoCase> {};

TEST_P(GoTest, ReadsEveryWordItCan) {
  const GoCase& c = GetParam();
  GoRequest go = ParseGo(Words(c.line), c.ucci, c.millisec);
  bool defaulted = false;
  const TimePlan plan = PlanGoTime(go, c.side, 100, TimeManager{}, defaulted);
  const ClockInput clock = go.Clock(c.side, 100);
  EXPECT_EQ(clock.remaining, c.remaining);
  EXPECT_EQ(clock.increment, c.increment);
  EXPECT_EQ(clock.movesToGo, c.movesToGo);
  EXPECT_EQ(clock.moveTime, c.moveTime);
  EXPECT_EQ(plan.timed, c.timed);
  EXPECT_EQ(go.depth, c.depth);
  EXPECT_EQ(!go.problems.empty(), c.problems);
  EXPECT_EQ(defaulted, c.defaulted);
  EXPECT_EQ(go.searchMoves.size(), c.searchMoves);
  EXPECT_EQ(go.infinite, std::string(c.line).find("infinite") != std::string::npos);
  EXPECT_TRUE(plan.timed || go.HasLimit(c.side) || std::string(c.line) == "go") << "a think without end";
  EXPECT_EQ(go.ponder, std::string(c.line).find("ponder") != std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Lines, GoTest, ::testing::ValuesIn(GoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- scores ----

struct ScoreCase {
  int32_t score;
  int32_t centipawns;
  const char* uci;
  int32_t ucci;
};

const ScoreCase ScoreCases[] = {
    {0, 0, "cp 0", 0},
    {30, 100, "cp 100", 100},
    {-30, -100, "cp -100", -100},
    {1, 3, "cp 3", 3},
    {-1, -3, "cp -3", -3},
    {2, 7, "cp 7", 7},
    {-2, -7, "cp -7", -7},
    {-26, -87, "cp -87", -87},
    {45, 150, "cp 150", 150},
    {-45, -150, "cp -150", -150},
    // Decided, but without a distance to mate: large, yet below every UCCI mate.
    {WinValue, 65897, "cp 65897", 29000},
    {-WinValue, -65897, "cp -65897", -29000},
    {MateValue - 1, 66660, "mate 1", 29999},
    {MateValue - 3, 66653, "mate 2", 29997},
    {MateValue - 4, 66650, "mate 2", 29996},
    {-(MateValue - 2), -66657, "mate -1", -29998},
    {-(MateValue - 4), -66650, "mate -2", -29996},
    {-MateValue, -66663, "mate 0", -30000},
};

TEST(ProtocolScoreTest, ScoresReadAsTheGuisExpect) {
  for (const ScoreCase& c : ScoreCases) {
    EXPECT_EQ(CentipawnsFromScore(c.score), c.centipawns) << c.score;
    EXPECT_EQ(UciScoreText(c.score), c.uci) << c.score;
    EXPECT_EQ(UcciScore(c.score), c.ucci) << c.score;
  }
}

// ---- echoed text ----

struct TextCase {
  std::string in, out;
};

TEST(ProtocolTextTest, EchoedTextIsPrintableAndShort) {
  const std::string chariot = "\xE8\xBD\xA6";  // 车
  std::string chariots, cutChariots;
  for (int i = 0; i < 30; ++i) chariots += chariot;
  for (int i = 0; i < 21; ++i) cutChariots += chariot;
  const TextCase cases[] = {
      {"frobnicate", "frobnicate"},
      {std::string("bad\0cmd", 7), "bad\\x00cmd"},
      {"\xFF\xFE", "\\xFF\\xFE"},
      {"\x1B[2J", "\\x1B[2J"},
      {"tab\there\r", "tab\\x09here\\x0D"},
      {"back\\slash", "back\\\\slash"},
      {chariot + "9", chariot + "9"},
      {"\xE8\xBD", "\\xE8\\xBD"},              // cut short
      {"\xC0\xAF", "\\xC0\\xAF"},              // overlong
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},     // a surrogate
      {"\xC2\x85", "\\xC2\\x85"},              // a C1 control
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
      {std::string(100, 'x'), std::string(64, 'x') + "..."},
      {std::string(63, 'x') + "\x01", std::string(63, 'x') + "..."},
      {chariots, cutChariots + "..."},
  };
  for (const TextCase& c : cases) EXPECT_EQ(PrintableText(c.in), c.out) << c.out;
  EXPECT_EQ(Quoted("a\nb"), "\"a\\x0Ab\"");
}

}  // namespace
