// The program's message loop ends with exit code 0 however the window is closed.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/game_commands.h"
#include "app/game_flow.h"
#include "app/main_window.h"
#include "platform/main_frame.h"
#include "render/board_geometry.h"
#include "rules/position.h"
#include "window_fixture.h"

namespace {

struct ExitCase {
  const char* name;
  std::function<void()> close;
};

class ExitTest : public ::testing::TestWithParam<ExitCase> {};

void TriggerExitItem() {
  for (QAction* menu : MainWindow->menuBar()->actions())
    if (menu->menu())
      for (QAction* a : menu->menu()->actions())
        if (IsMenuText(a, "E&xit")) return a->trigger();
}

}  // namespace

TEST_P(ExitTest, EndsTheLoopWithCodeZero) {
  ASSERT_TRUE(StartProgram());
  QTimer::singleShot(0, GetParam().close);
  // Should the window stay, the loop is ended with a code the test refuses.
  QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(RunMessageLoop(), 0);
  EXPECT_EQ(MainWindow, nullptr);
  EXPECT_EQ(FrameDiag.glErrors, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ExitTest,
    ::testing::Values(ExitCase{"Escape", [] { QTest::keyClick(Surface(), Qt::Key_Escape); }},
                      ExitCase{"ExitMenuItem", TriggerExitItem},
                      ExitCase{"WindowClosedBySystem", [] { MainWindow->close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct UnsavedCase {
  const char* name;
  std::function<void()> quit;
  bool saved;   // the game is saved as a game file before ESC
  bool answer;  // the answer to the question, when it is asked
  bool quits;
};

class EscapeWithMovesTest : public ::testing::TestWithParam<UnsavedCase> {};

void ClickSquare(int x, int y) { ClickMouse(ProjectPoint(SquareToBoardPoint(SquareAt(x, y)))); }

void Escape() { QTest::keyClick(Surface(), Qt::Key_Escape); }

}  // namespace

// Quitting loses the game in progress: ESC, the Exit item and the window's close button ask
// first while the game has moves no game file holds.
TEST_P(EscapeWithMovesTest, AsksOnlyWhileMovesAreUnsaved) {
  const UnsavedCase& c = GetParam();
  ASSERT_TRUE(StartProgram());
  ResetView();
  // The player's cannon to the centre; the computer answers.
  ClickSquare(7, 7);
  ClickSquare(4, 7);
  ASSERT_TRUE(WaitFor([] { return Position.GamePly == 2 && !ComputerToMove(); }));
  const std::string path = (std::filesystem::current_path() / "window_exit_game.cnd").string();
  if (c.saved) {
    std::filesystem::remove(path);
    FileDialogAnswer answer(path);
    ClickKey(Qt::Key_F3, {Qt::Key_Shift});
    ASSERT_TRUE(std::filesystem::exists(path));
  }
  Boxes.clear();
  BoxAnswer = c.answer;
  if (c.quits) {
    QTimer::singleShot(0, c.quit);
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(MainWindow, nullptr);
  } else {
    c.quit();
    ProcessEvents();
    ASSERT_NE(MainWindow, nullptr) << "No did not keep the window";
    EXPECT_EQ(Position.GamePly, 2) << "the game is kept";
  }
  BoxAnswer = false;
  if (c.saved) {
    EXPECT_TRUE(Boxes.empty()) << "asked though the game is saved";
  } else {
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].text, QuitQuestion);
    EXPECT_EQ(Boxes[0].title, QuitTitle);
    EXPECT_TRUE(Boxes[0].yesNo);
  }
  std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeWithMovesTest,
                         ::testing::Values(UnsavedCase{"EscapeUnsavedAnsweredNo", Escape, false, false, false},
                                           UnsavedCase{"EscapeUnsavedAnsweredYes", Escape, false, true, true},
                                           UnsavedCase{"EscapeSaved", Escape, true, false, true},
                                           UnsavedCase{"ExitItemUnsavedAnsweredNo", TriggerExitItem, false, false, false},
                                           UnsavedCase{"CloseButtonUnsavedAnsweredNo", [] { MainWindow->close(); },
                                                       false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });
