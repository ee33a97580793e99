// Creating and destroying the main window, the full-screen request included; the window's
// services: posted messages, the think-details text, the file chooser; start-up stopped early or
// going on past a damaged time table.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/main_window.h"
#include "app/startup.h"
#include "app/startup_text.h"
#include "app/window_proc.h"
#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/gl_surface.h"
#include "platform/main_frame.h"
#include "platform/think_details_dialog.h"
#include "platform/window_procedure.h"
#include "search/hash_table.h"
#include "window_fixture.h"

namespace {

// SetUp empties the recorded Boxes so each test sees only its own boxes, and TearDown destroys any
// window the test left behind, so the global MainWindow starts each test empty.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    Boxes.clear();
  }
  void TearDown() override { DestroyMainWindow(); }

  // Passes the size and the full-screen request with a fixed class name, icon path and the shell's
  // procedure, and returns what CreateMainWindow returns, which is nullptr when creation is given
  // up.
  MainFrame* Create(QSize size, bool fullScreen) {
    return CreateMainWindow(WindowTitle, size.width(), size.height(), 16, fullScreen, "ZIDEZAZIDOV",
                            "res\\Banner.ico", ShellWindowProcedure());
  }
};

// Compared exactly with the box text, so the line break inside it must match.
const char* const FullScreenQuestion =
    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?";

}  // namespace

// The returned frame must be the global MainWindow, exposed and with a current context, with no
// box shown and FullScreen left at 0; destroying it clears MainWindow.
TEST_F(MainWindowTest, WindowedCreationGivesAShownWindowWithACurrentContext) {
  MainFrame* frame = Create(QSize(740, 530), false);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame, MainWindow);
  EXPECT_TRUE(frame->Surface()->isExposed());
  EXPECT_TRUE(frame->Surface()->HasContext());
  EXPECT_FALSE(frame->windowIcon().isNull());
  EXPECT_EQ(FullScreen, 0);
  EXPECT_TRUE(Boxes.empty());
  DestroyMainWindow();
  EXPECT_EQ(MainWindow, nullptr);
}

// BoxAnswer false answers the full-screen question No, so two boxes follow: the yes/no question,
// then the "ERROR" box before creation returns nullptr.
TEST_F(MainWindowTest, RefusedFullScreenAnsweredNoClosesTheProgram) {
  BoxAnswer = false;
  EXPECT_EQ(Create(QSize(640, 480), true), nullptr);
  EXPECT_EQ(MainWindow, nullptr);
  ASSERT_EQ(Boxes.size(), 2u);
  EXPECT_EQ(Boxes[0].text, FullScreenQuestion);
  EXPECT_TRUE(Boxes[0].yesNo);
  EXPECT_EQ(Boxes[1].text, "Program Will Now Close.");
  EXPECT_EQ(Boxes[1].title, "ERROR");
}

TEST_F(MainWindowTest, RefusedFullScreenAnsweredYesGoesOnWindowed) {
  BoxAnswer = true;
  MainFrame* frame = Create(QSize(640, 480), true);
  // Put back at once, because SetUp clears Boxes but never resets BoxAnswer for later tests.
  BoxAnswer = false;
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(FullScreen, 0);
  EXPECT_EQ(frame->size(), QSize(640, 480));
}

// A full-screen request at the screen's own size raises no question; the geometry is polled for up
// to 2 seconds instead of being read once.
TEST_F(MainWindowTest, FullScreenOfTheScreensOwnSizeFillsTheScreen) {
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  MainFrame* frame = Create(screen.size(), true);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(FullScreen, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame->frameGeometry() == screen; }, 2000));
}

namespace {

// Ignores every event except user messages, which it records in arrival order while noting whether
// each one came on the thread that built it, the test's thread.
class RecordingProcedure : public WindowProcedure {
 public:
  void OnKeyDown(int) override {}
  void OnKeyUp(int) override {}
  void OnMouseMove(int, int) override {}
  void OnLeftButtonDown(int, int) override {}
  void OnRightButtonDown(int, int) override {}
  void OnMouseWheel(int) override {}
  void OnMenuCommand(int) override {}
  void OnSize(int, int) override {}
  void OnMove() override {}
  void OnPaint() override {}
  void OnClose() override {}
  void OnUserMessage(int wParam, long long lParam) override {
    messages.push_back({wParam, lParam});
    onWindowThread = onWindowThread && std::this_thread::get_id() == windowThread;
  }
  std::vector<std::pair<int, long long>> messages;
  std::thread::id windowThread = std::this_thread::get_id();
  bool onWindowThread = true;
};

}  // namespace

// wParam cycles 0..3 and lParam runs 1000..1199, so order is checked pair by pair: message 5 must
// be (1, 1005).
TEST_F(MainWindowTest, MessagesPostedFromAnotherThreadArriveInOrderOnTheWindowThread) {
  RecordingProcedure procedure;
  MainFrame frame(&procedure, "ZIDEZAZIDOV", {});
  std::thread poster([&] {
    for (int i = 0; i < 200; ++i) frame.PostUserMessage(i % 4, 1000 + i);
  });
  poster.join();
  // Posted messages arrive only while events are processed, which qWaitFor does as it waits.
  ASSERT_TRUE(QTest::qWaitFor([&] { return procedure.messages.size() == 200; }, 2000));
  for (int i = 0; i < 200; ++i) EXPECT_EQ(procedure.messages[i], std::make_pair(i % 4, 1000LL + i));
  EXPECT_TRUE(procedure.onWindowThread);
}

// Appended text goes after what is there, "\r\n" becomes "\n", and SetText("") leaves an empty
// text.
TEST_F(MainWindowTest, ThinkDetailsAppendsAtTheEndWithPlainLineBreaks) {
  ThinkDetailsDialog dialog(nullptr, QIcon());
  dialog.SetText("PV Line");
  dialog.AppendText("\r\n   v=12 h2e2 h9g7\r\n");
  dialog.AppendText("开局库走法:");
  EXPECT_EQ(dialog.Text(), QStringLiteral("PV Line\n   v=12 h2e2 h9g7\n开局库走法:"));
  dialog.SetText("");
  EXPECT_EQ(dialog.Text(), QString());
}

// A name without an extension gets ".CND", a name with one keeps it, and a cancel returns false
// and clears the stale path to "".
TEST_F(MainWindowTest, ChooseFileGivesAPathInAnExistingFolderWithTheDefaultExtension) {
  const std::string folder = std::filesystem::current_path().string();
  struct Case {
    const char* typed;  // empty: cancel
    bool chosen;
    std::string path;
  };
  const Case cases[] = {{"saved", true, folder + "/saved.CND"},
                        {"opening.fen", true, folder + "/opening.fen"},
                        {"", false, ""}};
  for (const Case& c : cases) {
    // ChooseFile blocks in its modal dialog, so the dialog can only be driven from timer ticks
    // inside that loop.
    QTimer timer;
    timer.setInterval(50);
    // Types the name and presses Return as a user does, again until the dialog has gone.
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      if (!*c.typed) return dialog->reject();
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      // Until the name field exists this tick does nothing, and the next tick tries again.
      if (!name) return;
      name->setText(c.typed);
      QTest::keyClick(name, Qt::Key_Return);
    });
    timer.start();
    std::string path = "stale";
    EXPECT_EQ(ChooseFile(path, {"Chess files (*.cnd; *.Fen)", "*.cnd; *.Fen"}, folder), c.chosen) << c.typed;
    EXPECT_EQ(path, c.path);
  }
}

// PrepareDataFolder leaves the damaged folder as the working directory, so PosVal.txt is
// overwritten there. The directory goes back to home before anything can fail, so later tests do
// not run inside it. The evaluation step's line being last shows that no later step ran.
TEST_F(MainWindowTest, UnreadableEvaluationScriptStopsStartUpAfterItsBox) {
  const std::filesystem::path home = std::filesystem::current_path();
  const std::filesystem::path damaged = home / "damaged";
  std::string error;
  ASSERT_TRUE(PrepareDataFolder(damaged.string(), JB_DATA, error)) << error;
  { std::ofstream("PosVal.txt") << "no script here\n"; }
  int exitCode = -1;
  EXPECT_FALSE(RunStartUp(exitCode));
  std::filesystem::current_path(home);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(MainWindow, nullptr);
  ASSERT_FALSE(Boxes.empty());
  EXPECT_EQ(Boxes.back().text, "评价脚本读取错误!");
  EXPECT_EQ(Boxes.back().title, "评价脚本读取错误");
  ASSERT_FALSE(StartupLines().empty());
  EXPECT_EQ(StartupLines().back().text, "装载并建立评价值");  // no later step wrote a line
}

// Start-up must go on past a damaged TimeManagement.txt, which is reported by one yes/no box. The
// hash table exists once start-up finishes and is released when the window is destroyed.
TEST_F(MainWindowTest, DamagedTimeTableIsReportedAndStartUpGoesOn) {
  const std::filesystem::path home = std::filesystem::current_path();
  std::string error;
  ASSERT_TRUE(PrepareDataFolder((home / "damaged-time").string(), JB_DATA, error)) << error;
  std::ofstream("Window.ini") << StartSettings;  // the welcome has been seen: one box is the table's
  {
    std::ofstream("TimeManagement.txt") << "MovesToGo 30\nEasyMove 1 150 0.3\nNextIteration 1 0.6\n"
                                           "ScoreDrop 1 50 2.5\nFinishIteration 1\n333 444 555 666 778\n";
  }
  int exitCode = -1;
  const bool ready = RunStartUp(exitCode);
  std::filesystem::current_path(home);
  ASSERT_TRUE(ready);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].text, "时间分配选项文件装载失败!");
  EXPECT_EQ(Boxes[0].title, "时间分配文件装载失败");
  EXPECT_TRUE(Boxes[0].yesNo);
  // The step still ends with its time line, and the later steps run.
  auto lineAt = [](int x, int y) {
    for (const ScreenTextLine& line : StartupLines())
      if (line.x == x && line.y == y) return line.text;
    return std::string();
  };
  EXPECT_EQ(lineAt(25, 239), "设置思考默认选项ThinkOpt");
  EXPECT_NE(lineAt(280, 239).find("OK! Cost"), std::string::npos);
  EXPECT_EQ(lineAt(25, 293), "清除棋盘,开始新游戏");
  EXPECT_TRUE(StartUpFinished());
  EXPECT_GT(HashSlotCount, 0u);
  DestroyMainWindow();
  EXPECT_EQ(HashSlotCount, 0u);  // the table goes with the window
}
