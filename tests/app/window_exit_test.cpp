// The program's message loop ends with exit code 0 however the window is closed.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/main_window.h"
#include "platform/main_frame.h"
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
        if (a->text().section('\t', 0, 0) == "E&xit") return a->trigger();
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
