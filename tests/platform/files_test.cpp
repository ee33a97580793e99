// File listing, existence, path splitting and the wildcard patterns behind them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/messages.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/jadeboard-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // Every box is recorded as "title|text" and false is returned for it. The handler that was in
    // place is kept so TearDown can put it back.
    previous_ = SetMessageHandler([this](std::string_view text, std::string_view title, MessageIcon, bool) {
      boxes_.push_back(std::string(title) + "|" + std::string(text));
      return false;
    });
  }
  void TearDown() override {
    // The handler is restored before the folder is removed, so no later box reaches this fixture's
    // boxes_.
    SetMessageHandler(previous_);
    fs::remove_all(folder_);
  }
  // Creates a one-byte file with the given name directly in the test folder.
  void Touch(const std::string& name) { std::ofstream(folder_ / name) << "x"; }

  fs::path folder_;
  std::vector<std::string> boxes_;
  MessageHandler previous_;
};

}  // namespace

// SplitPath returns the index of the last '/' or '\\', or -1 when there is none. The folder part
// gets everything up to and including that separator, and the name part the rest. For example,
// "/home/u/games/a.fen" splits at 13, giving a 14-character folder.
TEST(SplitPath, SplitsAtTheLastSeparatorOfEitherKind) {
  struct Case {
    const char* path;
    int index;
    const char* folder;
    const char* name;
  };
  const Case cases[] = {
      {"game.cnd", -1, "", "game.cnd"},
      {"/home/u/games/a.fen", 13, "/home/u/games/", "a.fen"},
      {"C:\\games\\a.fen", 8, "C:\\games\\", "a.fen"},
      {"mixed\\dir/x.fen", 9, "mixed\\dir/", "x.fen"},
      {"folder/", 6, "folder/", ""},
      {"", -1, "", ""},
  };
  for (const Case& c : cases) {
    // Both outputs start as "stale", so each case proves they are overwritten even when the result
    // is empty.
    std::string folder = "stale", name = "stale";
    EXPECT_EQ(SplitPath(c.path, folder, name), c.index) << c.path;
    EXPECT_EQ(folder, c.folder) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
}

TEST(MatchesPattern, StarAndQuestionMarkIgnoringCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  // The pattern must cover the whole name, and case is ignored. "?" takes exactly one character,
  // so "" fails it while "*" matches "". "*abc" against "abcabc" needs the star to take the first
  // "abc" instead of stopping at the first match.
  const Case cases[] = {
      {"a.fen", "*.fen", true},       {"A.FEN", "*.fen", true},      {"a.fen.bak", "*.fen", false},
      {"x.cnd", "*.fen", false},      {".fen", "*.fen", true},       {"ab.fen", "a?.fen", true},
      {"a.fen", "a?.fen", false},     {"abcabc", "*abc", true},      {"aXbXc", "a*b*c", true},
      {"anything", "*", true},        {"", "*", true},               {"", "?", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST_F(FilesTest, ListFilesNamesTheMatchingFilesInOrder) {
  for (const char* name : {"b.fen", "a.FEN", "c.cnd", "d.fen.txt"}) Touch(name);
  // A folder whose name matches the pattern is not counted.
  fs::create_directory(folder_ / "sub.fen");  // folders are not files
  // The list starts with "kept". The call appends after it, returns only the number it added, and
  // lists them in name order.
  std::vector<std::string> names = {"kept"};
  // The folder is passed with a trailing separator here and without one in the next test; both
  // forms work.
  EXPECT_EQ(ListFiles(folder_.string() + "/", "*.fen", names), 2);
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "a.FEN", "b.fen"}));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(FilesTest, ListFilesStopsAtItsCapacity) {
  // Four-digit numbers keep name order equal to numeric order, so the first listed is p1000.fen.
  for (int i = 0; i < MaxListedFiles + 5; ++i) Touch("p" + std::to_string(1000 + i) + ".fen");
  std::vector<std::string> names;
  // Five more files exist than fit; the count and list stop at MaxListedFiles and still begin with
  // the first name.
  EXPECT_EQ(ListFiles(folder_.string(), "*.fen", names), MaxListedFiles);
  EXPECT_EQ(names.size(), size_t(MaxListedFiles));
  EXPECT_EQ(names.front(), "p1000.fen");
}

TEST_F(FilesTest, ListFilesReportsAnEmptyOrMissingFolder) {
  std::vector<std::string> names;
  EXPECT_EQ(ListFiles(folder_.string(), "*.fen", names), 0);
  EXPECT_EQ(ListFiles((folder_ / "missing").string(), "*.fen", names), 0);
  EXPECT_TRUE(names.empty());
  // The empty folder and the missing one each show a single box.
  EXPECT_EQ(boxes_, (std::vector<std::string>{"你好！|No file found.", "你好！|No file found."}));
}

TEST_F(FilesTest, FileExistsForFilesAndFoldersOnly) {
  Touch("there.cnd");
  EXPECT_TRUE(FileExists((folder_ / "there.cnd").string()));
  // A folder counts as existing, while an absent file and an empty path do not.
  EXPECT_TRUE(FileExists(folder_.string()));
  EXPECT_FALSE(FileExists((folder_ / "absent.cnd").string()));
  EXPECT_FALSE(FileExists(""));
}
