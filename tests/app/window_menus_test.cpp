// The File and Game menus driven with the mouse: each item reaches its command, the recent
// files come back from the data folder, the player can resign, the hint shows a move without
// playing it, and the level chosen in the New Game dialog is the one the computer plays at.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/game_clock.h"
#include "app/game_flow.h"
#include "app/game_menu.h"
#include "app/main_window.h"
#include "app/play_level.h"
#include "app/recent_games.h"
#include "platform/list_chooser.h"
#include "platform/main_frame.h"
#include "render/view_state.h"
#include "rules/fen.h"
#include "record/notation.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "search/search.h"
#include "search/think_options.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string PgnFixtures = std::string(JB_FIXTURES) + "/pgn/";
constexpr const char* StartBoard = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class MenusWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    HaltTheEngine();
    plays_[0] = ThinkOpt.ComputerPlays[0];
    plays_[1] = ThinkOpt.ComputerPlays[1];
    initTime_ = GameClock.InitTime;
    incTime_ = GameClock.IncTime;
    NewGame(0, 0);
    CurrentGameFile.clear();
    fs::remove(RecentGamesFileName);
    Boxes.clear();
    BoxAnswer = false;
  }
  void TearDown() override {
    HaltTheEngine();
    ListChooserAnswer = nullptr;
    BoxAnswer = false;
    ThinkOpt.ComputerPlays[0] = plays_[0];
    ThinkOpt.ComputerPlays[1] = plays_[1];
    SetTimeControl(initTime_, incTime_);
    WindowTest::TearDown();
  }
  // The start position, with the computer on the sides given; nothing thinks yet.
  static void NewGame(uint8_t computerRed, uint8_t computerBlack) {
    HaltTheEngine();
    NewGamePosition();
    ThinkOpt.ComputerPlays[Red] = computerRed;
    ThinkOpt.ComputerPlays[Black] = computerBlack;
    RefreshDisplayPosition();
    DrawFrame();
  }
  // A clock so long that no think of the computer ends by itself while a test looks.
  static void EndlessClock() { SetTimeControl(100000000, 0); }

 private:
  uint8_t plays_[2];
  int32_t initTime_, incTime_;
};

QMenu* TopMenu(const char* title) {
  for (QAction* top : MainWindow->menuBar()->actions())
    if (IsMenuText(top, title)) return top->menu();
  return nullptr;
}

// Opens the File menu, then the recent files submenu, with the mouse; clicks the item whose
// text starts with `prefix` and returns true, or returns the items' texts in `seen`.
bool ClickRecentItem(const QString& prefix, QStringList* seen = nullptr) {
  QMenuBar* bar = MainWindow->menuBar();
  QMenu* file = TopMenu("&File");
  if (!file) return false;
  QAction* top = file->menuAction();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(top).center());
  if (!WaitFor([file] { return file->isVisible(); }, 5000)) return false;
  QMenu* recent = file->findChild<QMenu*>("RecentGames");
  if (!recent) return false;
  QTest::mouseClick(file, Qt::LeftButton, Qt::NoModifier, file->actionGeometry(recent->menuAction()).center());
  if (!WaitFor([recent] { return recent->isVisible(); }, 5000)) {
    file->close();
    return false;
  }
  for (QAction* a : recent->actions()) {
    if (seen) seen->append(a->text() + (a->isEnabled() ? "" : " [off]"));
    if (!prefix.isEmpty() && a->text().startsWith(prefix) && a->isEnabled()) {
      QTest::mouseClick(recent, Qt::LeftButton, Qt::NoModifier, recent->actionGeometry(a).center());
      ProcessEvents();
      return true;
    }
  }
  recent->close();
  file->close();
  ProcessEvents();
  return false;
}

TEST_F(MenusWindowTest, TheMenusShowTheirItemsAndKeysBesideTheDesignedOnes) {
  QStringList titles;
  for (QAction* top : MainWindow->menuBar()->actions()) titles << top->text();
  // The designed menus keep their order; the Game menu follows File.
  EXPECT_LT(titles.indexOf("文件(&F)"), titles.indexOf(QString::fromUtf8("游戏"))) << titles.join(",").toStdString();
  EXPECT_LT(titles.indexOf(QString::fromUtf8("游戏")), titles.indexOf("选项"));
  EXPECT_LT(titles.indexOf("选项"), titles.indexOf("视图"));
  EXPECT_LT(titles.indexOf("视图"), titles.indexOf("帮助(&H)"));

  const struct {
    const char* menu;
    std::vector<const char*> items;  // "text\tkeys", in order
  } menus[] = {
      {"&File", {"新游戏\tF2", "打开...\tF3", "保存", "另存为...\tShift+F3", "最近的文件", "退出(&X)\tEsc"}},
      {"游戏",
       {"悔棋\tLeft", "重走\tRight", "立即走棋\tK", "提示", "求和\tShift+K", "认输", "交换双方\tCtrl+K",
        "翻转棋盘\tShift+F4"}},
  };
  for (const auto& m : menus) {
    QMenu* menu = TopMenu(m.menu);
    ASSERT_NE(menu, nullptr) << m.menu;
    QStringList texts;
    for (QAction* a : menu->actions()) texts << a->text();
    QStringList expected;
    for (const char* item : m.items) expected << QString::fromUtf8(item);
    EXPECT_EQ(texts, expected) << m.menu << ": " << texts.join(" | ").toStdString();
  }
  // The designed Option item is still where it was.
  QMenu* option = TopMenu("Option");
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->actions().first()->text(), QString::fromUtf8("人机双方换边\tCtrl+K"));
}

// Each Game item on a game where its command has something to do, checked by what changed.
TEST_F(MenusWindowTest, EveryGameItemReachesItsCommand) {
  struct Case {
    const char* item;
    std::function<void()> arrange;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"翻转棋盘", [] { UpsideDown = 0; },
       [] {
         EXPECT_EQ(UpsideDown, 1);
         EXPECT_FALSE(ThinkThreadExists());
       }},
      {"交换双方", [] { NewGame(0, 1); },
       [] {
         EXPECT_EQ(ThinkOpt.ComputerPlays[Red], 1);
         EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 0);
         EXPECT_TRUE(WaitFor([] { return Position.GamePly == 1; })) << "the computer did not play its new side";
       }},
      {"求和", [] { NewGame(0, 1); },
       [] {
         ASSERT_FALSE(Boxes.empty());
         EXPECT_EQ(Boxes.back().title, "向计算机求和");
         EXPECT_EQ(Position.GamePly, 0);
       }},
      {"立即走棋",
       [] {
         NewGame(1, 0);
         EndlessClock();
         StartThinkThread(true);
         ASSERT_TRUE(WaitFor(ThinkHasMove));
       },
       [] {
         ASSERT_TRUE(WaitFor([] { return Position.GamePly == 1; })) << "the computer did not move at once";
         EXPECT_FALSE(ComputerToMove());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Boxes.clear();
    c.arrange();
    if (HasFailure()) return;
    ASSERT_TRUE(ClickMenuItem("游戏", c.item));
    c.check();
    HaltTheEngine();
  }
}

TEST_F(MenusWindowTest, TakeBackAndReplayWalkTheRecord) {
  ListChooserAnswer = [](const std::vector<std::string>& items) { return items.size() > 1 ? 1 : -1; };
  {
    FileDialogAnswer answer(PgnFixtures + "two_games_gbk.pgn");
    ASSERT_TRUE(ClickMenuItem("&File", "打开..."));
  }
  ASSERT_EQ(Position.GamePly, 3);
  ASSERT_TRUE(ClickMenuItem("游戏", "悔棋"));
  const int back = Position.GamePly;
  EXPECT_LT(back, 3);
  EXPECT_EQ(Position.GameLength, 3) << "taking back keeps the record";
  ASSERT_TRUE(ClickMenuItem("游戏", "重走"));
  EXPECT_GT(Position.GamePly, back);
}

TEST_F(MenusWindowTest, TheHintShowsAMoveWithoutPlayingIt) {
  NewGame(0, 1);
  const QImage before = RedrawFrame();
  ASSERT_TRUE(ClickMenuItem("游戏", "提示"));
  const uint32_t hint = HintMoveFor(DisplayPosition);
  ASSERT_NE(hint, 0u);
  BoardArrays board = DisplayPosition;
  EXPECT_TRUE(IsPlayerMoveValid(hint, board, Red, true));
  EXPECT_EQ(Position.GamePly, 0) << "the hint is not played";
  EXPECT_EQ(BoardFen(DisplayPosition), StartBoard);
  EXPECT_NE(RedrawFrame(), before) << "no arrow drawn";
  // Once the board changes the hint is gone.
  UpsideDown = 0;
  ClickKey(Qt::Key_F4, {Qt::Key_Shift});
  EXPECT_NE(HintMoveFor(DisplayPosition), 0u) << "turning the board keeps the position";
  NewGame(0, 0);
  ASSERT_FALSE(MakeMove(hint));
  RefreshDisplayPosition();
  EXPECT_EQ(HintMoveFor(DisplayPosition), 0u);
  UnmakeMove();
  RefreshDisplayPosition();
}

TEST_F(MenusWindowTest, ThePlayerResignsAndTheGameIsOver) {
  const struct {
    const char* name;
    uint8_t computerRed, computerBlack;
    bool thinking;      // the computer is thinking when the player resigns
    bool answer;        // the player's answer to the question
    const char* said;   // the statement; nullptr when none
  } cases[] = {
      {"PlayerRedToMove", 0, 1, false, true, "红方认输"},
      {"PlayerBlackWhileTheComputerThinks", 1, 0, true, true, "黑方认输"},
      {"TwoPlayersSideToMove", 0, 0, false, true, "红方认输"},
      {"PlayerSaysNo", 1, 0, true, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame(c.computerRed, c.computerBlack);
    EndlessClock();
    if (c.thinking) StartThinkThread(true);
    Boxes.clear();
    BoxAnswer = c.answer;
    ASSERT_TRUE(ClickMenuItem("游戏", "认输"));
    BoxAnswer = false;
    ASSERT_FALSE(Boxes.empty());
    EXPECT_TRUE(Boxes[0].yesNo);
    EXPECT_EQ(Boxes[0].text, ResignQuestion);
    if (c.said) {
      ASSERT_EQ(Boxes.size(), 2u);
      EXPECT_EQ(Boxes[1].text, c.said);
      EXPECT_EQ(Boxes[1].title, "棋局结束");
      EXPECT_EQ(ThinkOpt.ComputerPlays[Red], 0);
      EXPECT_EQ(ThinkOpt.ComputerPlays[Black], 0);
      EXPECT_FALSE(ThinkThreadExists() && !StopThinking) << "the computer plays on";
      EXPECT_EQ(Position.GamePly, 0);
    } else {
      EXPECT_EQ(Boxes.size(), 1u);
      EXPECT_EQ(ThinkOpt.ComputerPlays[Red], c.computerRed);
      EXPECT_TRUE(WaitFor([] { return Position.GamePly == 1; })) << "the game did not go on";
    }
    HaltTheEngine();
  }
  // In a demonstration there is no player to resign.
  NewGame(1, 1);
  Boxes.clear();
  ASSERT_TRUE(ClickMenuItem("游戏", "认输"));
  EXPECT_TRUE(Boxes.empty());
  HaltTheEngine();
}

TEST_F(MenusWindowTest, FileItemsOpenSaveAndRememberTheFiles) {
  const std::string mine = (fs::current_path() / "menus_game.pgn").string();
  const std::string other = (fs::current_path() / "menus_other.cnd").string();
  const std::string asked = (fs::current_path() / "menus_asked.cnd").string();
  for (const std::string& path : {mine, other, asked}) fs::remove(path);
  fs::copy_file(PgnFixtures + "opening_iccs.pgn", mine);

  // Save with no file of its own asks for a name.
  {
    FileDialogAnswer answer(asked);
    ASSERT_TRUE(ClickMenuItem("&File", "保存"));
  }
  ASSERT_TRUE(fs::exists(asked));
  EXPECT_EQ(CurrentGameFile, asked);

  {
    FileDialogAnswer answer(mine);
    ASSERT_TRUE(ClickMenuItem("&File", "打开..."));
  }
  const int length = Position.GameLength;
  ASSERT_GT(length, 0);
  EXPECT_EQ(CurrentGameFile, mine);

  // Save writes the game's own file again without asking.
  std::ofstream(mine, std::ios::trunc) << "stale";
  {
    FileDialogAnswer answer(other);  // answers a dialog only if one (wrongly) opens
    ASSERT_TRUE(ClickMenuItem("&File", "保存"));
  }
  EXPECT_FALSE(fs::exists(other)) << "Save asked for a name";
  EXPECT_TRUE(ReadAll(mine) != "stale") << "the game's file was not written";
  EXPECT_TRUE(Boxes.empty()) << Boxes.front().text;

  // Save as always asks.
  {
    FileDialogAnswer answer(other);
    ASSERT_TRUE(ClickMenuItem("&File", "另存为..."));
  }
  EXPECT_TRUE(fs::exists(other));
  EXPECT_EQ(CurrentGameFile, other);

  // The list holds the files, newest first, and lives in the data folder.
  const std::vector<std::string> expected = {other, mine, asked};
  EXPECT_EQ(RecentGames(), expected);

  // A recent item opens its file.
  NewGame(0, 0);
  ASSERT_TRUE(ClickRecentItem("&2 "));
  EXPECT_EQ(CurrentGameFile, mine);
  EXPECT_EQ(Position.GameLength, length) << "the game written by Save reads back whole";
  const std::vector<std::string> reordered = {mine, other, asked};
  EXPECT_EQ(RecentGames(), reordered);

  // After a new game, Save asks again.
  BoxAnswer = true;
  {
    NewGameDialogAnswer answer("OK");
    ASSERT_TRUE(ClickMenuItem("&File", "新游戏"));
  }
  BoxAnswer = false;
  EXPECT_EQ(Position.GameLength, 0);
  EXPECT_TRUE(CurrentGameFile.empty());
  HaltTheEngine();
  for (const std::string& path : {mine, other, asked}) fs::remove(path);
}

// One game of a file of several is never written over the others: Save asks for a name.
TEST_F(MenusWindowTest, SaveAfterOpeningOneGameOfSeveralAsksAndKeepsTheFile) {
  const std::string several = (fs::current_path() / "menus_two.pgn").string();
  const std::string elsewhere = (fs::current_path() / "menus_one.pgn").string();
  fs::remove(several);
  fs::remove(elsewhere);
  fs::copy_file(PgnFixtures + "two_games_gbk.pgn", several);
  const std::string original = ReadAll(several);
  ListChooserAnswer = [](const std::vector<std::string>& items) { return items.size() > 1 ? 1 : -1; };
  {
    FileDialogAnswer answer(several);
    ASSERT_TRUE(ClickMenuItem("&File", "打开..."));
  }
  ASSERT_EQ(Position.GameLength, 3);
  EXPECT_TRUE(CurrentGameFile.empty());
  {
    FileDialogAnswer answer(elsewhere);
    ASSERT_TRUE(ClickMenuItem("&File", "保存"));
  }
  EXPECT_TRUE(ReadAll(several) == original) << "the file of two games was written over";
  EXPECT_TRUE(fs::exists(elsewhere));
  EXPECT_EQ(CurrentGameFile, elsewhere);
  fs::remove(several);
  fs::remove(elsewhere);
}

TEST_F(MenusWindowTest, ADamagedRecentFileGivesAnEmptyList) {
  for (const char* text : {"not the list\n/tmp/a.cnd\n", "JadeboardRecentGames 1\n/tmp/a\x01.cnd\n", ""}) {
    std::ofstream(RecentGamesFileName, std::ios::binary) << text;
    EXPECT_TRUE(RecentGames().empty()) << text;
    QStringList seen;
    EXPECT_FALSE(ClickRecentItem("&1 ", &seen));
    EXPECT_EQ(seen, QStringList{QString::fromUtf8("(无) [off]")}) << seen.join(",").toStdString();
  }
  // Opening a file writes a sound list over the damaged one.
  {
    FileDialogAnswer answer(PgnFixtures + "opening_iccs.pgn");
    ASSERT_TRUE(ClickMenuItem("&File", "打开..."));
  }
  EXPECT_EQ(RecentGames(), std::vector<std::string>{PgnFixtures + "opening_iccs.pgn"});
}

TEST_F(MenusWindowTest, TheLevelChosenInTheNewGameDialogIsTheComputersAndIsRemembered) {
  for (int level : {2, 8, 5}) {
    SCOPED_TRACE(level);
    BoxAnswer = true;
    {
      NewGameDialogAnswer answer(std::vector<NewGameStep>{{"OK", "120000", "2000", level}});
      ClickKey(Qt::Key_F2);
      ASSERT_EQ(answer.StepsTaken(), 1u);
    }
    BoxAnswer = false;
    EXPECT_EQ(PlayLevel(), level);
    std::ifstream in(PlayLevelFileName);
    int stored = 0;
    in >> stored;
    EXPECT_EQ(stored, level);
    // The computer takes Red and thinks at that level.
    EndlessClock();
    ASSERT_TRUE(ClickMenuItem("游戏", "交换双方"));
    EXPECT_EQ(int(SearchLimits.level), level);
    EXPECT_TRUE(WaitFor([] { return Position.GamePly == 1; })) << "the computer did not play";
    HaltTheEngine();
    NewGame(0, 1);
  }
  // Cancel keeps the level.
  BoxAnswer = true;
  {
    NewGameDialogAnswer answer(std::vector<NewGameStep>{{"Cancel", nullptr, nullptr, 1}});
    ClickKey(Qt::Key_F2);
  }
  BoxAnswer = false;
  EXPECT_EQ(PlayLevel(), 5);
  HaltTheEngine();
}

}  // namespace
