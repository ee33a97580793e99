// XQF files, plain and encrypted, made by tests/fixtures/xqf/make_xqf.py.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "games/game_files.h"
#include "games/xqf_reader.h"
#include "rules/fen.h"
#include "rules/makemove.h"
#include "rules/position.h"

namespace {

const std::string Fixtures = std::string(JB_FIXTURES) + "/xqf/";

std::string ReadBytes(const std::string& name) {
  std::ifstream in(Fixtures + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Coordinates(const GameText& game) {
  std::vector<std::string> out;
  for (MoveSlot m : game.moves) {
    char text[5];
    MoveToText(m, text);
    out.push_back(text);
  }
  return out;
}

class XqfTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    NewGamePosition();
  }
};

TEST_F(XqfTest, PlainAndEncryptedVersionsReadToTheSameMainLine) {
  const std::vector<std::string> opening = {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7"};
  for (const char* name : {"opening_v10.xqf", "opening_v11.xqf", "opening_v18.xqf"}) {
    GameText game;
    std::string error;
    ASSERT_TRUE(ReadXqf(ReadBytes(name), game, error)) << name << ": " << error;
    EXPECT_EQ(Coordinates(game), opening) << name;
    EXPECT_TRUE(game.fen.empty()) << name << " starts at " << game.fen;
    ASSERT_EQ(game.comments.size(), 7u) << name;
    EXPECT_EQ(game.comments[0], "开局评论") << name;
    EXPECT_EQ(game.comments[1], "中炮") << name;
    EXPECT_EQ(game.comments[4], "出车") << name;
    EXPECT_EQ(game.Tag("Red"), "红方甲") << name;
    EXPECT_EQ(game.Tag("Black"), "黑方乙") << name;
    EXPECT_EQ(game.Tag("Event"), "全国赛") << name;
    EXPECT_EQ(game.Tag("Date"), "2026.12.13") << name;
  }
  GameText v18;
  std::string error;
  ASSERT_TRUE(ReadXqf(ReadBytes("opening_v18.xqf"), v18, error));
  EXPECT_EQ(v18.result, "1/2-1/2");
}

TEST_F(XqfTest, DamagedFilesAreRefusedAndTheLiveGameStays) {
  const std::string good = ReadBytes("opening_v18.xqf");
  struct Case {
    std::string bytes;
    const char* error;
  };
  std::string twoOnOnePoint = ReadBytes("opening_v10.xqf");
  twoOnOnePoint[16 + 1] = twoOnOnePoint[16 + 0];  // the knight onto the rook's point
  const Case cases[] = {
      {ReadBytes("bad_move_v18.xqf"), "move 1 \"h2e2\" is not a legal move here"},  // Black's first
      {good.substr(0, 1024 + 2), "the move tree ends inside a move"},
      {good.substr(0, 1024 + 6), "the move tree ends inside a comment length"},
      {good.substr(0, 1024 + 10), "a comment runs past the end of the file"},
      {good.substr(0, 1000), "the file is not an XQF game"},
      {"PK" + good.substr(2), "the file is not an XQF game"},
      {twoOnOnePoint, "two pieces stand on one point"},
  };
  SetPositionFromFen("4k4/9/9/9/9/9/R8/9/9/R2K5 w", false);
  const std::string before = WritePositionFen();
  for (const Case& c : cases) {
    GameText game;
    std::string error;
    EXPECT_FALSE(ReadXqf(c.bytes, game, error)) << c.error;
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(game.moves.empty());
    EXPECT_EQ(WritePositionFen(), before);
  }
}

TEST_F(XqfTest, GameFilesAreReadByTheirExtension) {
  std::vector<GameText> games;
  std::string why;
  ASSERT_TRUE(ReadGameFile(Fixtures + "opening_v11.xqf", games, why)) << why;
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].moves.size(), 6u);
  ASSERT_TRUE(ReadGameFile(std::string(JB_FIXTURES) + "/pgn/two_games_gbk.pgn", games, why)) << why;
  EXPECT_EQ(games.size(), 2u);
  EXPECT_FALSE(ReadGameFile(Fixtures + "make_xqf.py", games, why));
  EXPECT_EQ(why, "the name does not end in .pgn, .xqf or .cnd");
  EXPECT_FALSE(ReadGameFile(Fixtures + "missing.XQF", games, why));
  EXPECT_EQ(why, "the file cannot be opened");
}

}  // namespace
