// Self-play: the real program plays short games to the end; the referee's repetition rule and
// its replay of a finished record.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/selfplay_record.h"
#include "engine_process.h"
#include "record/game_record.h"
#include "rules/position.h"

namespace {

struct Summary {
  int gameLines = 0;
  int pliesInLines = 0;
  int games = -1;
  int plies = -1;
  bool noFault = false;
};

Summary ParseRun(const std::string& out) {
  static const std::regex game(R"(^game (\d+): (\d+) plies, (Red wins|Black wins|drawn) by [a-z ]+; .*)");
  static const std::regex summary(R"(^selfplay: (\d+) games, (\d+) plies; .*; (no fault|FAILED)$)");
  Summary s;
  std::istringstream in(out);
  std::smatch m;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_match(line, m, game)) {
      ++s.gameLines;
      s.pliesInLines += std::stoi(m[2]);
    } else if (std::regex_match(line, m, summary)) {
      s.games = std::stoi(m[1]);
      s.plies = std::stoi(m[2]);
      s.noFault = m[3] == "no fault";
    }
  }
  return s;
}

TEST(SelfPlayProgram, ShortGamesEndByARuleWithoutFault) {
  // Fixed depth: ponder thinks end before the reply comes; on the clock they are still running.
  for (const char* limits : {"--depth 2 --seed 3", "--time 10 --seed 11"}) {
    SCOPED_TRACE(limits);
    const EngineRun run = RunEngine(std::string("selfplay --games 2 ") + limits);
    EXPECT_EQ(run.status, 0) << run.out;
    const Summary s = ParseRun(run.out);
    EXPECT_EQ(s.gameLines, 2) << run.out;
    EXPECT_EQ(s.games, 2) << run.out;
    EXPECT_EQ(s.plies, s.pliesInLines) << run.out;
    EXPECT_GT(s.plies, 2 * 10) << run.out;
    EXPECT_TRUE(s.noFault) << run.out;
  }
}

TEST(SelfPlayProgram, BadArgumentsAreRefusedWithUsage) {
  for (const char* args : {"", "--games 0", "--games", "--games x", "--games 2 --time 10 --depth 3",
                           "--games 2 --depth 99", "--games 2 --colour red", "--games 2 --time -5"}) {
    SCOPED_TRACE(args);
    const EngineRun run = RunEngine(std::string("selfplay ") + args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.rfind("usage: jadeboard-engine selfplay", 0) == 0 || run.out.rfind("error: bad value", 0) == 0)
        << run.out;
    EXPECT_EQ(run.out.find("game 1:"), std::string::npos) << run.out;
  }
}

TEST(SelfPlayRepetition, ThirdOccurrenceEndsAndPerpetualCheckLoses) {
  // Two moves each way bring the position back: A B C D A B C D A (A is seen three times).
  const std::vector<ZobristKey> cycle = {1, 2, 3, 4, 1, 2, 3, 4, 1};
  struct Case {
    const char* name;
    std::vector<ZobristKey> keys;
    std::vector<uint8_t> checks;  // Red moves at even plies
    Repetition expected;
  } cases[] = {
      {"seen twice", {1, 2, 3, 4, 1}, {0, 0, 0, 0}, Repetition::None},
      {"quiet moves", cycle, {0, 0, 0, 0, 0, 0, 0, 0}, Repetition::Draw},
      {"Red checks every move", cycle, {1, 0, 1, 0, 1, 0, 1, 0}, Repetition::RedChecksForever},
      {"Black checks every move", cycle, {0, 1, 0, 1, 0, 1, 0, 1}, Repetition::BlackChecksForever},
      {"both check every move", cycle, {1, 1, 1, 1, 1, 1, 1, 1}, Repetition::Draw},
      {"Red misses one check", cycle, {1, 0, 1, 0, 0, 0, 1, 0}, Repetition::Draw},
      // Checks before the first of the three occurrences do not count.
      {"earlier moves", {7, 8, 1, 2, 3, 4, 1, 2, 3, 4, 1}, {0, 0, 1, 0, 1, 0, 1, 0, 1, 0}, Repetition::RedChecksForever},
      // The same board with the other side to move has another key: no repetition.
      {"different keys", {1, 2, 3, 4, 5, 2, 3, 4, 6}, {0, 0, 0, 0, 0, 0, 0, 0}, Repetition::None},
  };
  for (const Case& c : cases) EXPECT_EQ(ThirdRepetition(c.keys, c.checks), c.expected) << c.name;
}

class SelfPlayRecord : public CoreTest {
 protected:
  // Plays the moves as the player's and logs them as the referee does.
  void Play(std::initializer_list<const char*> moves) {
    NewGamePosition();
    keys.push_back(ComputeKey(Position));
    for (const char* text : moves) {
      const uint32_t move = MoveFromText(text);
      ASSERT_TRUE(RecordPlayerMove(move)) << text;
      const MoveRecord& r = Position.MoveStack()[Position.GamePly - 1];
      played.push_back(PlyLog{move, r.score, r.quietCount, r.givesCheck});
      keys.push_back(ComputeKey(Position));
    }
  }
  std::vector<PlyLog> played;
  std::vector<ZobristKey> keys;
};

TEST_F(SelfPlayRecord, AConsistentGameReplays) {
  Play({"h2e2", "h9g7", "e2e6", "g6g5", "e6a6"});  // a capture and a pawn step among them
  EXPECT_EQ(VerifyGameRecord(played, keys), "");
  EXPECT_EQ(Position.GameLength, 5);
  EXPECT_EQ(ComputeKey(Position), keys.back());
}

TEST_F(SelfPlayRecord, EveryDamagedFieldIsNamed) {
  // Fields the referee logged are compared with the record; the value only a replay recomputes.
  struct Case {
    const char* expected;
    void (*damage)(MoveRecord&);
  } cases[] = {
      {"ply 2: recorded score", [](MoveRecord& r) { r.score += 7; }},
      {"ply 2: recorded quiet count", [](MoveRecord& r) { r.quietCount += 1; }},
      {"ply 2: recorded check", [](MoveRecord& r) { r.givesCheck ^= 1; }},
      {"ply 2: recorded move", [](MoveRecord& r) { r.move ^= 0x0101; }},
      {"ply 2: value", [](MoveRecord& r) { r.value ^= 4; }},
  };
  for (const Case& c : cases) {
    played.clear();
    keys.clear();
    Play({"h2e2", "h9g7", "h0g2", "i9h9"});
    c.damage(Position.MoveStack()[2]);
    const std::string difference = VerifyGameRecord(played, keys);
    EXPECT_NE(difference.find(c.expected), std::string::npos) << c.expected << ": " << difference;
  }
}

TEST_F(SelfPlayRecord, ALogThatDisagreesWithTheRecordIsAMismatch) {
  Play({"h2e2", "h9g7", "h0g2"});
  keys[2] ^= 1;
  EXPECT_NE(VerifyGameRecord(played, keys).find("ply 2: recorded key"), std::string::npos);
  played.clear();
  keys.clear();
  Play({"h2e2", "h9g7", "h0g2"});
  played.pop_back();
  keys.pop_back();
  EXPECT_NE(VerifyGameRecord(played, keys).find("record length"), std::string::npos);
}

}  // namespace
