/*
 * Checks how a file name picks between a game file and a position file, and how SaveGameFile and
 * OpenGameFile behave on each. Saving over an existing game file first asks a question and honours
 * the fixture's answer, while a position file is replaced silently and any other name is refused.
 * Failed saves and opens show one file error each and leave the game in memory as it was. Only
 * saving or opening a game file clears UnsavedMoves.
 */
#include "record/file_commands.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "record/game_file.h"
#include "record/game_record.h"
#include "record_fixture.h"

namespace {

namespace fs = std::filesystem;

class FileCommandTest : public RecordFileTest {
 protected:
  FileCommandTest() : RecordFileTest("jb_file_commands_") {}
  // Reads the whole file as raw bytes, so an untouched file compares equal to its earlier
  // contents.
  static std::string Read(const std::string& path) {
    std::stringstream s;
    s << std::ifstream(path, std::ios::binary).rdbuf();
    return s.str();
  }

  // The same {1, 0} pair the record tests use when the computer plays Black.
  uint8_t flags_[2] = {1, 0};
};

// The message and title that every failed save or open in these tests is expected to show.
const ShownMessage FileError{"文件无法正常打开,请检查路径是否正确!", "文件错误"};

TEST_F(FileCommandTest, NamesChooseTheFileType) {
  struct Case {
    const char* name;
    bool game, fen;
  };
  // The table fixes the case rules exactly: ".cnd" counts in all lower or all upper case but not
  // as "Cnd", a name ending elsewhere like "game.cnd.txt" still counts as a game, and a name can
  // count as both.
  const Case cases[] = {
      {"a.cnd", true, false},    {"A.CND", true, false},     {"game.cnd.txt", true, false},
      {"x.cnd.fen", true, true}, {"p.fen", false, true},     {"p.FEN", false, true},
      {"p.Fen", false, true},    {"p.FEn", false, true},     {"p.fEN", false, false},
      {"p.Cnd", false, false},   {"notes.txt", false, false},
  };
  for (const Case& c : cases) {
    // Streaming the name labels whichever case fails.
    EXPECT_EQ(IsGameFileName(c.name), c.game) << c.name;
    EXPECT_EQ(IsFenFileName(c.name), c.fen) << c.name;
  }
}

TEST_F(FileCommandTest, SavingAsksBeforeReplacingAGame) {
  ASSERT_TRUE(RecordPlayerMove(M("h2e2")));
  const std::string path = PathOf("game.cnd");
  EXPECT_EQ(SaveGameFile(path, flags_), SaveResult::Saved);
  EXPECT_TRUE(messages.empty());
  const std::string first = Read(path);
  ASSERT_TRUE(RecordPlayerMove(M("h9g7")));

  // A declined question must leave the first save's bytes in place.
  answer = false;
  EXPECT_EQ(SaveGameFile(path, flags_), SaveResult::Declined);
  EXPECT_EQ(Read(path), first);
  answer = true;
  EXPECT_EQ(SaveGameFile(path, flags_), SaveResult::Saved);
  EXPECT_NE(Read(path), first);
  // Two questions, one for each save onto the existing file; the first save onto a new path asked
  // nothing.
  const std::vector<ShownMessage> asked(2, {"文件已经存在是否覆盖?", "警告!"});
  EXPECT_EQ(messages, asked);
}

TEST_F(FileCommandTest, FenFilesAndOtherNames) {
  ASSERT_TRUE(RecordPlayerMove(M("h2e2")));
  const std::string fen = PathOf("pos.fen");
  std::ofstream(fen) << "old";
  EXPECT_EQ(SaveGameFile(fen, flags_), SaveResult::Saved);  // replaced without a question
  // The file holds the current position after h2e2 with Black to move, not the move.
  EXPECT_EQ(Read(fen), "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b");
  // An unknown extension is refused before anything is written and without a message.
  EXPECT_EQ(SaveGameFile(PathOf("notes.txt"), flags_), SaveResult::NotAFileType);
  EXPECT_FALSE(fs::exists(PathOf("notes.txt")));
  EXPECT_TRUE(messages.empty());

  NewGamePosition();
  uint8_t loaded[2] = {0, 0};
  ASSERT_TRUE(OpenGameFile(fen, false, loaded));
  EXPECT_EQ(DisplayPosition.SideToMove, Black);
  EXPECT_EQ(Position.Board[SquareAt(4, 7)], 16 + 10);  // the right cannon on e2
  ASSERT_TRUE(OpenGameFile(fen, true, loaded));      // upside down
  EXPECT_EQ(DisplayPosition.SideToMove, Red);
}

TEST_F(FileCommandTest, FailuresAreReportedAndChangeNothing) {
  ASSERT_TRUE(RecordPlayerMove(M("h2e2")));
  // A missing folder fails both kinds of save, giving two of the five errors below.
  EXPECT_EQ(SaveGameFile(PathOf("missing/game.cnd"), flags_), SaveResult::Failed);
  EXPECT_EQ(SaveGameFile(PathOf("missing/pos.fen"), flags_), SaveResult::Failed);

  const std::vector<uint8_t> memory = GameFileBytes(flags_);
  std::ofstream(PathOf("short.cnd")) << "not a game";
  // Each failed open must leave these flags as they were given.
  uint8_t loaded[2] = {0, 1};
  EXPECT_FALSE(OpenGameFile(PathOf("short.cnd"), false, loaded));
  EXPECT_FALSE(OpenGameFile(PathOf("missing.cnd"), false, loaded));
  EXPECT_FALSE(OpenGameFile(PathOf("missing.fen"), false, loaded));
  EXPECT_EQ(GameFileBytes(flags_), memory);
  EXPECT_EQ(loaded[0], 0);
  EXPECT_EQ(loaded[1], 1);
  // Two failed saves and three failed opens, one error each.
  const std::vector<ShownMessage> expected(5, FileError);
  EXPECT_EQ(messages, expected);
}

// A game file saved or opened leaves no unsaved moves; a position file keeps no moves.
TEST_F(FileCommandTest, OnlyAGameFileMakesTheMovesSafe) {
  ASSERT_TRUE(RecordPlayerMove(M("h2e2")));
  ASSERT_TRUE(UnsavedMoves);
  EXPECT_EQ(SaveGameFile(PathOf("p.fen"), flags_), SaveResult::Saved);
  EXPECT_TRUE(UnsavedMoves) << "a position file holds no moves";
  EXPECT_EQ(SaveGameFile(PathOf("g.cnd"), flags_), SaveResult::Saved);
  EXPECT_FALSE(UnsavedMoves);
  ASSERT_TRUE(RecordPlayerMove(M("h9g7")));
  ASSERT_TRUE(UnsavedMoves);
  // A failed open must keep the unsaved h9g7 flagged.
  EXPECT_FALSE(OpenGameFile(PathOf("missing.cnd"), false, flags_));
  EXPECT_TRUE(UnsavedMoves) << "a failed open changes nothing";
  // Opening replaces the board with the file's one-ply game, so nothing is left unsaved.
  EXPECT_TRUE(OpenGameFile(PathOf("g.cnd"), false, flags_));
  EXPECT_FALSE(UnsavedMoves) << "the game on the board is the file's";
}

}  // namespace
