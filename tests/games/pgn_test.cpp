// PGN in the forms other programs write it, read to the right position and written back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "games/game_text.h"
#include "games/move_text.h"
#include "games/pgn_reader.h"
#include "games/pgn_writer.h"
#include "games/text_encoding.h"
#include "record/notation.h"
#include "rules/fen.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "rules/position.h"

namespace {

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(JB_FIXTURES) + "/pgn/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The position after a game's moves, as FEN.
std::string FinalFen(const GameText& game) {
  PositionKeeper keeper;
  std::string why;
  EXPECT_TRUE(SetUpFirstPosition(game, why)) << why;
  for (MoveSlot m : game.moves) {
    uint32_t slot = m;
    EXPECT_FALSE(MakeMove(&slot));
  }
  return WritePositionFen();
}

std::vector<GameText> ReadOrFail(const std::string& bytes) {
  std::vector<GameText> games;
  std::string error;
  EXPECT_TRUE(ReadPgn(bytes, games, error)) << error;
  return games;
}

class PgnTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    NewGamePosition();
  }
};

constexpr const char* AfterSevenMoves =
    "r1b1kabr1/4a3c/1cn3n2/p1p1p1R1p/6p2/2P6/P3P1P1P/1CN1C1N2/9/R1BAKAB2 w";

TEST_F(PgnTest, OneOpeningInEveryNotationReachesTheSamePosition) {
  const std::vector<GameText> gbk = ReadOrFail(ReadFixture("two_games_gbk.pgn"));
  const std::vector<GameText> wxf = ReadOrFail(ReadFixture("opening_wxf.pgn"));
  const std::vector<GameText> iccs = ReadOrFail(ReadFixture("opening_iccs.pgn"));
  ASSERT_EQ(gbk.size(), 2u);
  ASSERT_EQ(wxf.size(), 1u);
  ASSERT_EQ(iccs.size(), 1u);
  EXPECT_EQ(gbk[0].moves.size(), 14u);
  EXPECT_EQ(gbk[0].moves, wxf[0].moves);
  EXPECT_EQ(gbk[0].moves, iccs[0].moves);
  EXPECT_EQ(FinalFen(iccs[0]), AfterSevenMoves);
}

TEST_F(PgnTest, TagsCommentsAndResultsAreKeptAndVariationsPassedOver) {
  const std::vector<GameText> games = ReadOrFail(ReadFixture("two_games_gbk.pgn"));
  ASSERT_EQ(games.size(), 2u);
  const GameText& first = games[0];
  EXPECT_EQ(first.Tag("Event"), "测试赛");
  EXPECT_EQ(first.Tag("Red"), "红方棋手");
  EXPECT_EQ(first.result, "1-0");
  ASSERT_EQ(first.comments.size(), first.moves.size() + 1);
  EXPECT_EQ(first.comments[0], "开局前的评论");
  EXPECT_EQ(first.comments[1], "中炮");
  const GameText& second = games[1];
  EXPECT_EQ(second.Tag("Event"), "残局");
  EXPECT_EQ(second.result, "*");
  EXPECT_EQ(second.comments.back(), "后车上来");
}

TEST_F(PgnTest, TandemPiecesAreToldApartByFrontAndRearInBothNotations) {
  const std::vector<GameText> chinese = ReadOrFail(ReadFixture("two_games_gbk.pgn"));
  const std::vector<GameText> wxf = ReadOrFail(ReadFixture("tandem_wxf.pgn"));
  ASSERT_EQ(chinese.size(), 2u);
  ASSERT_EQ(wxf.size(), 1u);
  EXPECT_EQ(chinese[1].moves, wxf[0].moves);
  EXPECT_EQ(FinalFen(wxf[0]), "5k3/9/9/9/9/R8/9/9/R8/3K5 b");
}

// What the English window writes, the reader reads back: every legal move of positions with
// tandem pieces, in WXF, names that very move.
TEST_F(PgnTest, EveryMoveWrittenInWxfReadsBackAsItself) {
  for (const char* fen : {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
                          "4k4/9/r8/9/9/9/r8/9/9/4K4 b", "4k4/9/9/9/9/6N2/9/6N2/9/4K4 w",
                          "3k5/9/4P4/4P4/4P4/9/9/9/9/4K4 w", "4k4/9/9/9/9/7C1/9/7C1/9/4K4 w",
                          "3k5/2P6/2P6/2P6/2P6/9/9/9/9/4K4 w", "4k4/9/9/9/9/2p6/2p6/2p6/2p6/2pK5 b",
                          "3k5/9/2P3P2/2P3P2/9/9/9/9/9/4K4 w", "3k5/9/2P3P2/2P3P2/2P6/9/9/9/9/4K4 w",
                          "2bakab2/9/2n1c1n2/p1p1p1p1p/9/9/P1P1P1P1P/2N1C1N2/4A4/R1BAK1B1R w"}) {
    SetPositionFromFen(fen, false);
    MoveSlot legal[MaxSideMoves];
    const int n = GenerateLegalMoves(legal);
    ASSERT_GT(n, 0) << fen;
    for (int k = 0; k < n; ++k) {
      const std::string text = MoveToWxf(Position, legal[k]);
      EXPECT_EQ(ReadMoveText(text) & 0xFFFF, legal[k] & 0xFFFF) << fen << " " << text;
    }
  }
}

TEST_F(PgnTest, MovesAreReadInEachWritingOrRefused) {
  struct Case {
    const char* fen;
    const char* text;
    const char* move;  // coordinates, or "" when the text must be refused
  };
  const char* start = OpeningFen;
  const char* tandem = "4k4/9/9/9/9/9/R8/9/9/R2K5 w";
  const char* pawns = "5k3/9/9/2P6/2P6/2P6/9/9/9/3K5 w";
  const Case cases[] = {
      {start, "炮二平五", "h2e2"},
      {start, "炮２平５", "h2e2"},   // Red written with Black's digits
      {start, "砲二平五", "h2e2"},   // traditional
      {start, "C2.5", "h2e2"},
      {start, "C2=5", "h2e2"},
      {start, "c2.5", "h2e2"},
      {start, "h2e2", "h2e2"},
      {start, "H2-E2", "h2e2"},
      {start, "马八进七", "b0c2"},
      {start, "H8+7", "b0c2"},
      {start, "N8+7", "b0c2"},
      {start, "相三进五", "g0e2"},
      {start, "E3+5", "g0e2"},
      {start, "兵七进一", "c3c4"},
      {start, "炮二进八", ""},      // blocked: no such move
      {start, "马八进六", ""},
      {start, "h2e3", ""},
      {start, "炮二", ""},
      {start, "xyz", ""},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", "马８进７", "h9g7"},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", "马8进7", "h9g7"},
      {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", "包８平５", "h7e7"},
      {tandem, "前车进一", "a3a4"},
      {tandem, "后车进一", "a0a1"},
      {tandem, "车前进一", "a3a4"},
      {tandem, "+R+1", "a3a4"},
      {tandem, "R++1", "a3a4"},
      {tandem, "-R+1", "a0a1"},
      {tandem, "车九进一", ""},     // two rooks on that file: ambiguous
      {pawns, "前兵进一", "c6c7"},
      {pawns, "中兵平八", "c5b5"},
      {pawns, "后兵平六", ""},      // not across the river yet
      {pawns, "兵七平六", ""},      // three pawns on that file: ambiguous
      {pawns, "P7.6", "c5d5"},      // but WXF names the middle one so
      {pawns, "P+.6", "c6d6"},
  };
  for (const Case& c : cases) {
    SetPositionFromFen(c.fen, false);
    const MoveSlot m = ReadMoveText(c.text);
    char text[5];
    MoveToText(m, text);
    EXPECT_EQ(m ? std::string(text) : std::string(), c.move) << c.text << " on " << c.fen;
  }
}

TEST_F(PgnTest, DamagedFilesAreRefusedNamingTheGameMoveAndText) {
  struct Case {
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"1. 炮二平五 马８进７ 2. 马二进三 车９平８ 3. 炮五进九 *", "game 1: move 3 \"炮五进九\" is not a legal move here"},
      {"[Event \"a\"]\n1. h2e2 *\n\n[Event \"b\"]\n1. h2e2 h9g7 2. xx *", "game 2: move 2 \"xx\" is not a legal move here"},
      {"[FEN \"9/9/9/9/9/9/9/9/9/9 w\"]\n1. h2e2", "game 1: the FEN"},
      {"[Event \"unterminated]\n", "game 1: the tag Event has no closing quote"},
      {"1. h2e2 {never closed", "game 1: a comment \"{\" is never closed"},
      {"1. h2e2 (1. b0c2", "game 1: a variation \"(\" is never closed"},
      {"", "the file holds no game"},
      {std::string("\xff\xfe\x00\x41", 4), "the file"},
  };
  for (const Case& c : cases) {
    std::vector<GameText> games;
    std::string error;
    EXPECT_FALSE(ReadPgn(c.bytes, games, error)) << c.bytes;
    EXPECT_TRUE(games.empty());
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

TEST_F(PgnTest, ReadingLeavesTheLiveGameAsItWas) {
  SetPositionFromFen("4k4/9/9/9/9/9/R8/9/9/R2K5 w", false);
  const std::string before = WritePositionFen();
  std::vector<GameText> games;
  std::string error;
  EXPECT_TRUE(ReadPgn(ReadFixture("opening_wxf.pgn"), games, error));
  EXPECT_FALSE(ReadPgn("1. h2e2 h9g7 2. zz", games, error));
  EXPECT_EQ(WritePositionFen(), before);
  EXPECT_EQ(DisplayPosition.SideToMove, Red);
}

TEST_F(PgnTest, WrittenGamesReadBackToTheSameMovesTagsAndComments) {
  for (const std::string name : {"two_games_gbk.pgn", "tandem_wxf.pgn"}) {
    for (const GameText& game : ReadOrFail(ReadFixture(name))) {
      const std::string text = WritePgn(game);
      const std::vector<GameText> again = ReadOrFail(text);
      ASSERT_EQ(again.size(), 1u) << text;
      EXPECT_EQ(again[0].moves, game.moves) << text;
      EXPECT_EQ(again[0].fen.substr(0, again[0].fen.find(' ')), game.fen.substr(0, game.fen.find(' ')));
      EXPECT_EQ(again[0].comments, game.comments) << text;
      EXPECT_EQ(again[0].result, game.result);
      EXPECT_EQ(again[0].Tag("Red"), game.Tag("Red"));
      EXPECT_TRUE(IsValidUtf8(text));
    }
  }
}

TEST_F(PgnTest, WriterUsesChineseNotationWithFullWidthDigitsForBlack) {
  GameText game = ReadOrFail("1. h2e2 h9g7 2. h0g2 *")[0];
  const std::string text = WritePgn(game);
  EXPECT_NE(text.find("1. 炮二平五 马８进７\n2. 马二进三\n*"), std::string::npos) << text;
  EXPECT_NE(WritePgn(ReadOrFail("1. c3c4 g6g5 2. h0i2 *")[0]).find("1. 兵七进一 卒７进１\n2. 马二进一\n"), std::string::npos);
  EXPECT_NE(text.find("[Result \"*\"]"), std::string::npos);
  EXPECT_EQ(text.find("[FEN"), std::string::npos);
}

TEST_F(PgnTest, AGameStartingWithBlackIsNumberedFromBlacksFirstMove) {
  GameText game;
  game.fen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b";
  game.moves = {MoveFromText("h9g7"), MoveFromText("h2e2")};
  game.comments.assign(3, "");
  const std::string text = WritePgn(game);
  EXPECT_NE(text.find("1. ... 马８进７\n2. 炮二平五\n"), std::string::npos) << text;
  const std::vector<GameText> again = ReadOrFail(text);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].moves, game.moves);
}

TEST_F(PgnTest, AReadGameIsTakenOverAndWrittenFromTheLiveRecord) {
  const GameText game = ReadOrFail(ReadFixture("opening_iccs.pgn"))[0];
  std::string why;
  ASSERT_TRUE(TakeOverGameText(game, why)) << why;
  EXPECT_EQ(Position.GameLength, 14);
  EXPECT_EQ(Position.GamePly, 14);
  EXPECT_EQ(WritePositionFen(), std::string(AfterSevenMoves));
  const GameText live = CurrentGameText();
  EXPECT_EQ(live.moves, game.moves);
  EXPECT_TRUE(live.fen.empty());
}

TEST_F(PgnTest, AGameThatCannotBeTakenOverLeavesTheLiveGame) {
  GameText game;
  game.moves = {MoveFromText("h2e2"), MoveFromText("h2e2")};
  NewGamePosition();
  const std::string before = WritePositionFen();
  std::string why;
  EXPECT_FALSE(TakeOverGameText(game, why));
  EXPECT_EQ(why, "move 2 is not legal");
  EXPECT_EQ(WritePositionFen(), before);
}

}  // namespace
