// Creating and destroying the main window, the full-screen request included.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "app/main_window.h"
#include "app/window_proc.h"
#include "platform/gl_surface.h"
#include "platform/main_frame.h"
#include "window_fixture.h"

namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    Boxes.clear();
  }
  void TearDown() override { DestroyMainWindow(); }

  MainFrame* Create(QSize size, bool fullScreen) {
    return CreateMainWindow(WindowTitle, size.width(), size.height(), 16, fullScreen, "ZIDEZAZIDOV",
                            "res\\Banner.ico", ShellWindowProcedure());
  }
};

const char* const FullScreenQuestion =
    "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?";

}  // namespace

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
  BoxAnswer = false;
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(FullScreen, 0);
  EXPECT_EQ(frame->size(), QSize(640, 480));
}

TEST_F(MainWindowTest, FullScreenOfTheScreensOwnSizeFillsTheScreen) {
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  MainFrame* frame = Create(screen.size(), true);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(FullScreen, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame->frameGeometry() == screen; }, 2000));
}
