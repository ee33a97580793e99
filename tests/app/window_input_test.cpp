// The player's clicks, the menu and its accelerators, and the message boxes.
#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "app/shell_state.h"
#include "common/system_memory.h"
#include "platform/main_frame.h"
#include "platform/message_boxes.h"
#include "platform/virtual_keys.h"
#include "render/board_drawing.h"
#include "render/scene.h"
#include "render/view_state.h"
#include "rules/position.h"
#include "scene_checks.h"
#include "window_fixture.h"

namespace {

QPoint PointOf(int x, int y) { return ProjectPoint(SquareToBoardPoint(SquareAt(x, y))); }

// Pure marker-coloured pixels that appeared around the selected point.
int MarkerPixels(const QImage& before, const QImage& after, int x, int y, QRgb colour) {
  QPoint at = ProjectPoint(SquareToBoardPoint(SquareAt(x, y)) + Vec3{0, 0.242f, 0});
  int count = 0;
  for (int py = at.y() - 12; py <= at.y() + 12; ++py)
    for (int px = at.x() - 12; px <= at.x() + 12; ++px)
      if (after.valid(px, py) && after.pixel(px, py) == colour && before.pixel(px, py) != colour) ++count;
  return count;
}

// Runs action while a timer answers the modal window it opens by clicking the named button.
QString AnswerModal(const std::function<void()>& action, const QString& button) {
  QString seen;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    timer.stop();
    seen = modal->windowTitle();
    for (QPushButton* b : modal->findChildren<QPushButton*>())
      if (b->text().remove('&') == button) return b->click();
    modal->close();
  });
  timer.start();
  action();
  timer.stop();
  return seen;
}

}  // namespace

TEST_F(WindowTest, LeftClickOnAPieceOfTheSideToMoveSelectsItAndRightClickDrops) {
  QImage before = RedrawFrame();
  ClickMouse(PointOf(4, 9));  // the Red king
  ASSERT_TRUE(Selection.selected);
  EXPECT_EQ(Selection.square, SquareAt(4, 9));
  EXPECT_GT(MarkerPixels(before, LastFrame(), 4, 9, qRgb(255, 255, 0)), 5);

  ClickMouse(PointOf(4, 9), false);
  EXPECT_FALSE(Selection.selected);
  EXPECT_EQ(MarkerPixels(before, LastFrame(), 4, 9, qRgb(255, 255, 0)), 0);
}

TEST_F(WindowTest, ClicksChangeTheSelectionAsThePlayerPicksPieces) {
  struct Click {
    int x, y;
    bool selected;  // afterwards
    int selX, selY;
  };
  const Click clicks[] = {
      {4, 0, false, 0, 0},  // a Black piece while Red is to move
      {4, 5, false, 0, 0},  // an empty point
      {0, 9, true, 0, 9},   // Red's rook
      {1, 9, true, 1, 9},   // another Red piece takes its place
      {1, 9, false, 0, 0},  // the selected piece again drops it
      {7, 7, true, 7, 7},   // Red's cannon
      {4, 0, false, 0, 0},  // a Black piece it cannot reach
  };
  for (const Click& c : clicks) {
    ClickMouse(PointOf(c.x, c.y));
    EXPECT_EQ(Selection.selected, c.selected) << "after clicking " << c.x << "," << c.y;
    if (c.selected) EXPECT_EQ(Selection.square, SquareAt(c.selX, c.selY));
  }
}

TEST_F(WindowTest, ClickingOffTheBoardDropsTheSelection) {
  ClickMouse(PointOf(0, 6));  // a Red pawn; the last hovered square stays (0, 6)
  ASSERT_TRUE(Selection.selected);
  // Off the board there is no target, even though the pawn could step to the last valid point.
  MoveMouse(PointOf(0, 5));
  ClickMouse(QPoint(2, 2));
  EXPECT_FALSE(Selection.selected);
}

TEST_F(WindowTest, MemoryItemShowsPhysicalMemoryAndHashBits) {
  for (QAction* menu : MainWindow->menuBar()->actions())
    if (menu->menu())
      for (QAction* a : menu->menu()->actions())
        if (a->text() == QStringLiteral("察看物理内存和置换表大小")) a->trigger();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].text, "物理内存" + std::to_string(PhysicalMemoryMB) + "M\nhash置换表" +
                               std::to_string(HashBitsForMemory(PhysicalMemoryMB)) + "位");
  EXPECT_EQ(Boxes[0].title, "");
}

TEST_F(WindowTest, AltSlashAndAltQuestionOpenTheAboutBox) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  for (Case c : {Case{Qt::Key_Slash, Qt::AltModifier}, Case{Qt::Key_Question, Qt::AltModifier}}) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow));
    // Through the widget so that QTest runs the shortcut map, as the X server's key events do.
    QString title = AnswerModal([c] { QTest::keyClick(MainWindow->SurfaceWidget(), c.key, c.modifiers); }, "OK");
    EXPECT_EQ(title, QStringLiteral("关于")) << c.key;
  }
  // The accelerator's keys are system keys, not commands.
  EXPECT_EQ(KeyDown[KeySlash], 0);
}

TEST_F(WindowTest, DesktopBoxesShowTheTextAndTitleAndReturnTheAnswer) {
  MessageHandler show = DesktopMessageHandler();
  struct Case {
    bool yesNo;
    const char* button;
    bool answer;
  };
  for (const Case& c : {Case{true, "Yes", true}, Case{true, "No", false}, Case{false, "OK", false}}) {
    bool answer = !c.answer;
    QString title = AnswerModal([&] { answer = show("评价脚本读取错误!", "评价脚本读取错误", MessageIcon::Question, c.yesNo); },
                                c.button);
    EXPECT_EQ(title, QStringLiteral("评价脚本读取错误"));
    EXPECT_EQ(answer, c.answer) << c.button;
  }
}
