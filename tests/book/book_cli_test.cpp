// jadeboard-engine book ... and the engine's book answer, run as a real process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine_process.h"

namespace {

namespace fs = std::filesystem;

using ::RunEngine;

// Runs the engine with the folder as its current directory.
EngineRun RunEngine(const std::string& args, const std::string& folder) {
  const std::string command = "cd '" + folder + "' && " + ENGINE_BINARY + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  EngineRun run{-1, ""};
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

const std::string StartFen = "\"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w\"";
const std::string ShippedBook = JB_DATA "/OpenBook.dat";

class BookCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("jb_book_cli_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  fs::path dir;
};

TEST_F(BookCliTest, StatsAndCheckCountTheShippedBook) {
  const EngineRun stats = RunEngine("book stats " + ShippedBook);
  ASSERT_EQ(stats.status, 0) << stats.out;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(stats.out, m, std::regex(R"((\d+) positions, (\d+) moves\n)"))) << stats.out;
  const int positions = std::stoi(m[1]);
  EXPECT_GE(positions, 900);
  ASSERT_TRUE(std::regex_search(stats.out, m, std::regex(R"(reachable from the start position: (\d+) positions)")));
  EXPECT_EQ(std::stoi(m[1]), positions);
  const EngineRun check = RunEngine("book check " + ShippedBook);
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find(": ok, " + std::to_string(positions) + " positions"), std::string::npos) << check.out;
}

TEST_F(BookCliTest, ShowListsTheMovesInChineseAndCoordinates) {
  const EngineRun run = RunEngine("book show " + StartFen + " --book " + ShippedBook);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("炮二平五  h2e2"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("炮八平五  b2e2"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("相三进五  g0e2"), std::string::npos) << run.out;
  const EngineRun none = RunEngine("book show \"4k4/9/9/9/9/9/9/9/9/3K5 w\" --book " + ShippedBook);
  EXPECT_EQ(none.status, 0) << none.out;
  EXPECT_NE(none.out.find("not in the book"), std::string::npos) << none.out;
}

TEST_F(BookCliTest, LearnBuildsABookAndRefusesAnIllegalLineByLineAndPly) {
  const std::string book = (dir / "Book.dat").string();
  const std::string lines = Write("lines.txt",
                                  "# comment\n"
                                  "中炮对屏风马: h2e2 h9g7 h0g2 i9h9\n"
                                  "\n"
                                  "h2e2 b9c7   # no name\n");
  EngineRun run = RunEngine("book learn " + lines + " --book " + book);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("10 moves from 2 games"), std::string::npos) << run.out;
  run = RunEngine("book stats " + book);
  EXPECT_NE(run.out.find("7 positions, 10 moves"), std::string::npos) << run.out;
  // Red's moves only: the game's own positions are known already.
  run = RunEngine("book learn " + lines + " --side red --book " + book);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("learned 0 moves"), std::string::npos) << run.out;

  const std::vector<uint8_t> before = [&] {
    std::ifstream in(book, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  const std::string bad = Write("bad.txt", "ok: h2e2 h9g7\n过河车: h2e2 h9g7 h0h5 i9h9\n");
  run = RunEngine("book learn " + bad + " --book " + book);
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_NE(run.out.find("line 2 (过河车), ply 3: \"h0h5\" is not a legal move"), std::string::npos) << run.out;
  std::ifstream in(book, std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), before);

  for (const char* args : {"book", "book learn", "book learn x.txt --side white", "book frobnicate", "book stats a b"}) {
    run = RunEngine(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.out.find("usage"), std::string::npos) << args << run.out;
  }
}

TEST_F(BookCliTest, CheckRefusesDamagedBooksWithTheReason) {
  const std::string book = (dir / "Book.dat").string();
  // One entry: the start position with h2e2 and its mirror b2e2.
  ASSERT_EQ(RunEngine("book learn " + Write("l.txt", "h2e2\n") + " --side red --book " + book).status, 0);
  std::ifstream in(book, std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(good.size(), 24u + 80u);
  std::string illegal = good;  // h2e2 becomes a rook's jump over its own pawn
  illegal[34] = char(0x33 + 0x90);  // a0
  illegal[35] = char(0x33 + 0x40);  // a5
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {{good.substr(0, good.size() - 5), "needs"},
               {std::string(good).replace(24 + 8, 1, 1, char(17)), "17 moves"},
               {std::string("\xff\xff\xff\xff", 4) + good.substr(4), "more than the book's"},
               {illegal, "illegal move a0a5 after the moves (none)"}};
  for (const auto& c : cases) {
    const EngineRun run = RunEngine("book check " + Write("bad.dat", c.bytes));
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("damaged"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(c.reason), std::string::npos) << run.out;
  }
  const EngineRun missing = RunEngine("book check " + (dir / "none.dat").string());
  EXPECT_EQ(missing.status, 2) << missing.out;
}

// The engine reads OpenBook.dat from the current folder first.
TEST_F(BookCliTest, ADamagedBookInTheWorkingFolderIsNeverPlayedFrom) {
  const std::string book = (dir / "OpenBook.dat").string();
  ASSERT_EQ(RunEngine("book learn " + Write("l.txt", "h2e2\n") + " --side red --book " + book).status, 0);
  std::ifstream in(book, std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string illegal = good;  // both stored moves become jumps no rule allows
  illegal[34] = char(0x33 + 0x90), illegal[35] = char(0x33 + 0x40);  // a0a5
  illegal[38] = char(0x33 + 0x98), illegal[39] = char(0x33 + 0x48);  // i0i5
  const struct {
    const char* name;
    std::string bytes;
    bool message;
  } cases[] = {{"illegal moves", illegal, false}, {"truncated", good.substr(0, 60), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("OpenBook.dat", c.bytes);
    const EngineRun run = RunEngine("think " + StartFen + " --time 300", dir.string());
    ASSERT_EQ(run.status, 0) << run.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(bestmove (\S+) score (-?\d+) depth (\d+))"))) << run.out;
    EXPECT_GE(std::stoi(m[3]), 1) << run.out;  // searched, not taken from the book
    EXPECT_NE(m[1], "a0a5");
    EXPECT_NE(m[1], "i0i5");
    EXPECT_EQ(run.out.find("开局库错误") != std::string::npos, c.message) << run.out;
  }
}

TEST_F(BookCliTest, TheEngineAnswersTheStartPositionFromTheBook) {
  const EngineRun run = RunEngine("think " + StartFen + " --time 60000");
  ASSERT_EQ(run.status, 0) << run.out;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(bestmove (\S+) score (-?\d+) depth (\d+))"))) << run.out;
  EXPECT_EQ(m[3], "0") << run.out;
  const std::string move = m[1];
  const EngineRun show = RunEngine("book show " + StartFen + " --book " + ShippedBook);
  EXPECT_NE(show.out.find("  " + move + "\n"), std::string::npos) << move << "\n" << show.out;
}

}  // namespace
