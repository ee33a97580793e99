// PGN and XQF games through the window's open and save keys, and FEN through the clipboard.
#include <QApplication>
#include <QClipboard>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_flow.h"
#include "platform/list_chooser.h"
#include "rules/fen.h"
#include "rules/position.h"
#include "search/think_options.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;

// File names are appended straight to this path, so it must end with the slash.
const std::string PgnFixtures = std::string(JB_FIXTURES) + "/pgn/";

// Each test runs as a two-player game, so opening or saving files never starts a think; the
// computer's side flags in place before the test are saved in SetUp and given back in TearDown.
class GamesWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    HaltTheEngine();
    // Read before NewTwoPlayerGame clears both flags, so TearDown can restore the values from
    // before the test.
    plays_[0] = ThinkOpt.ComputerPlays[0];
    plays_[1] = ThinkOpt.ComputerPlays[1];
    NewTwoPlayerGame();
    // Cleared so each test counts only the message boxes raised by its own keys.
    Boxes.clear();
  }
  // A new game gives the computer Black: taken back, so nothing thinks while files come and go.
  static void NewTwoPlayerGame() {
    NewGamePosition();
    ThinkOpt.ComputerPlays[0] = ThinkOpt.ComputerPlays[1] = 0;
    RefreshDisplayPosition();
  }
  void TearDown() override {
    // Reset so a chooser answer set by one test cannot answer a list in the next test.
    ListChooserAnswer = nullptr;
    ThinkOpt.ComputerPlays[0] = plays_[0];
    ThinkOpt.ComputerPlays[1] = plays_[1];
    WindowTest::TearDown();
  }

 private:
  uint8_t plays_[2];
};

// Picks index 1 only when the list holds two or more games; with one game or none it returns -1,
// the same answer as Cancel.
int ChooseSecond(const std::vector<std::string>& items) { return items.size() > 1 ? 1 : -1; }
int Cancel(const std::vector<std::string>&) { return -1; }

TEST_F(GamesWindowTest, F3OpensOneGameOfAPgnFileChosenFromItsList) {
  // The file holds two games, so F3 shows a list, and the second game is the one opened: three
  // plies, with Black to move.
  ListChooserAnswer = ChooseSecond;
  {
    FileDialogAnswer answer(PgnFixtures + "two_games_gbk.pgn");
    ClickKey(Qt::Key_F3);
  }
  // The streamed text is built only when the check fails, so front() is read only when a box
  // exists.
  EXPECT_TRUE(Boxes.empty()) << Boxes.front().text;
  EXPECT_EQ(Position.GameLength, 3);
  EXPECT_EQ(BoardFen(DisplayPosition), "5k3/9/9/9/9/R8/9/9/R8/3K5 b");

  // Cancelling the list keeps the game that stands.
  ListChooserAnswer = Cancel;
  {
    FileDialogAnswer answer(PgnFixtures + "two_games_gbk.pgn");
    ClickKey(Qt::Key_F3);
  }
  EXPECT_EQ(BoardFen(DisplayPosition), "5k3/9/9/9/9/R8/9/9/R8/3K5 b");
}

TEST_F(GamesWindowTest, ADamagedPgnFileIsRefusedWithItsReasonAndTheGameStays) {
  const std::string path = (fs::current_path() / "window_damaged.pgn").string();
  std::ofstream(path) << "1. 炮二平五 马８进７ 2. 炮五进九 *\n";
  // Taken before F3 so the checks below can show that a refused file leaves the board as it was.
  const std::string before = BoardFen(DisplayPosition);
  {
    FileDialogAnswer answer(path);
    ClickKey(Qt::Key_F3);
  }
  ASSERT_EQ(Boxes.size(), 1u);
  // The reader's reason, in the window's language.
  EXPECT_NE(Boxes[0].text.find("第 1 局: 第 2 步 \"炮五进九\" 在这里不是合规则的着法"), std::string::npos)
      << Boxes[0].text;
  EXPECT_EQ(BoardFen(DisplayPosition), before);
  EXPECT_EQ(Position.GameLength, 0);
  fs::remove(path);
}

TEST_F(GamesWindowTest, ShiftF3SavesPgnThatF3OpensToTheSameGame) {
  {
    FileDialogAnswer answer(PgnFixtures + "opening_wxf.pgn");
    ClickKey(Qt::Key_F3);
  }
  // The fixture's game has 14 plies; the same count after the reload shows the save kept every
  // move.
  ASSERT_EQ(Position.GameLength, 14);
  const std::string after = BoardFen(DisplayPosition);
  const std::string path = (fs::current_path() / "window_saved.pgn").string();
  fs::remove(path);
  {
    FileDialogAnswer answer(path);
    ClickKey(Qt::Key_F3, {Qt::Key_Shift});
  }
  ASSERT_TRUE(fs::exists(path)) << "SHIFT+F3 saved no PGN";
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  EXPECT_NE(text.str().find("1. 炮二平五 马８进７\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("[Red \"棋手\"]"), std::string::npos) << text.str();

  // A fresh game before reopening shows that the board comes from the saved file and not from the
  // game already standing.
  NewTwoPlayerGame();
  {
    FileDialogAnswer answer(path);
    ClickKey(Qt::Key_F3);
  }
  EXPECT_EQ(Position.GameLength, 14);
  EXPECT_EQ(BoardFen(DisplayPosition), after);
  fs::remove(path);
}

TEST_F(GamesWindowTest, APgnSavedAfterAMateNamesTheWinner) {
  const std::string mate = (fs::current_path() / "window_mate.pgn").string();
  const std::string saved = (fs::current_path() / "window_mate_saved.pgn").string();
  // The single move a1a9 mates Black, so the saved file must name Red the winner, both in the
  // Result tag and after the moves.
  std::ofstream(mate) << "[FEN \"4k4/9/4P4/9/5R3/9/9/9/R8/3K5 w\"]\n1. a1a9 *\n";
  fs::remove(saved);
  {
    FileDialogAnswer answer(mate);
    ClickKey(Qt::Key_F3);
  }
  ASSERT_EQ(Position.GameLength, 1);
  {
    FileDialogAnswer answer(saved);
    ClickKey(Qt::Key_F3, {Qt::Key_Shift});
  }
  std::stringstream text;
  text << std::ifstream(saved).rdbuf();
  EXPECT_NE(text.str().find("[Result \"1-0\"]"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("\n1-0\n"), std::string::npos) << text.str();
  fs::remove(mate);
  fs::remove(saved);
}

TEST_F(GamesWindowTest, CtrlCCopiesThePositionAndCtrlVSetsUpAPastedOne) {
  ClickKey(Qt::Key_C, {Qt::Key_Control});
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), BoardFen(DisplayPosition));
  EXPECT_TRUE(Boxes.empty());

  const char* endgame = "4k4/9/9/9/9/9/R8/9/9/R2K5 w";
  // Leading spaces, a "fen" word, extra trailing fields and a newline are all accepted around the
  // position.
  QApplication::clipboard()->setText(QString("  fen ") + endgame + " - - 0 1\n");
  ClickKey(Qt::Key_V, {Qt::Key_Control});
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(BoardFen(DisplayPosition), endgame);
  EXPECT_EQ(Position.GameLength, 0);

  // Text that is no position is refused and the board stays.
  for (const char* junk : {"", "hello", "rnbakabnr/9 w", "4k4/9/9/9/9/9/R8/9/9/R2K5 x"}) {
    Boxes.clear();
    QApplication::clipboard()->setText(junk);
    ClickKey(Qt::Key_V, {Qt::Key_Control});
    ASSERT_EQ(Boxes.size(), 1u) << junk;
    // rfind with position 0 checks that the text starts with the message, and allows more text
    // after it.
    EXPECT_EQ(Boxes[0].text.rfind("剪贴板中没有可用的局面(FEN)", 0), 0u) << Boxes[0].text;
    EXPECT_EQ(BoardFen(DisplayPosition), endgame) << junk;
  }
}

}  // namespace
