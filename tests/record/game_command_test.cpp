// Runs jadeboard-engine game on files made here and checks what a user sees.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "record/game_file.h"
#include "record/game_record.h"
#include "record_fixture.h"

#include "engine_process.h"

namespace {

namespace fs = std::filesystem;

// Builds a four-ply game, takes back one round and saves it, so the file's current position lies
// inside its moves.
class GameCommandTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    // The process id keeps concurrent runs out of each other's folders.
    dir_ = fs::temp_directory_path() / ("jb_game_command_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    const char* moves[] = {"h2e2", "h9g7", "e2e6", "g7e6"};
    for (int i = 0; i < 4; ++i) {
      // Even plies are the player's; the engine's plies get scores 30 + i, which gives 31 and 33
      // for plies 2 and 4 in the listing below.
      if (i % 2 == 0) ASSERT_TRUE(RecordPlayerMove(M(moves[i])));
      else PlayEngineMove(M(moves[i]), 30 + i);
    }
    uint32_t highlight;
    const uint8_t flags[2] = {1, 0};
    // Taking back a round moves GamePly from 4 to 2 while GameLength stays 4, which produces
    // "after ply 2" and the current-position marker.
    ASSERT_TRUE(TakeBackRound(flags, highlight));
    good_ = (dir_ / "game.cnd").string();
    ASSERT_TRUE(SaveGame(good_, flags));
  }
  void TearDown() override {
    // The folder goes before the base teardown runs.
    fs::remove_all(dir_);
    RecordTest::TearDown();
  }

  fs::path dir_;
  std::string good_;
};

TEST_F(GameCommandTest, PrintsEveryMoveAndTheCurrentPosition) {
  EngineRun run = RunEngine("game " + good_);
  ASSERT_EQ(run.status, 0) << run.out;
  // Ply 3 shows 31 because a player's move copies the score before it; the FEN is the position
  // after ply 2.
  const std::string expected =
      good_ + ": 4 plies, current position after ply 2, Red to move; the computer plays Black\n"
      "   1. 炮二平五  h2e2  score 0\n"
      "   2. 犸8进7  h9g7  score 31\n"
      "     -- current position --\n"
      "   3. 炮五进4  e2e6  score 31\n"
      "   4. 犸7进5  g7e6  score 33\n"
      "FEN: rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w\n";
  EXPECT_EQ(run.out, expected);
}

TEST_F(GameCommandTest, RefusesWhatItCannotRead) {
  std::vector<char> bytes(GameFileSize);
  std::ifstream(good_, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
  const std::string truncated = (dir_ / "truncated.cnd").string();
  // Only the first 1000 bytes are kept, so the error names that size.
  std::ofstream(truncated, std::ios::binary).write(bytes.data(), 1000);
  const std::string illegal = (dir_ / "illegal.cnd").string();
  bytes[32 + 40] = char(SquareAt(0, 0));  // the second move now starts from Black's rook corner
  std::ofstream(illegal, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));

  struct Case {
    std::string args;
    const char* says;
  };
  // Every case must exit with status 2 and print the given phrase, which names the size or the ply
  // where it applies.
  const Case cases[] = {
      {"game", "usage: jadeboard-engine game FILE.cnd"},
      {"game " + good_ + " extra", "usage"},
      {"game " + (dir_ / "missing.cnd").string(), "cannot be opened"},
      {"game " + truncated, "the file has 1000 bytes"},
      {"game " + illegal, "ply 2"},
  };
  for (const Case& c : cases) {
    EngineRun run = RunEngine(c.args);
    EXPECT_EQ(run.status, 2) << c.args << "\n" << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << "\n" << run.out;
  }
}

}  // namespace
