// The keyboard as the user meets it: after menus and boxes, with modifiers tapped or combined,
// on other layouts.
#include <QClipboard>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <xcb/xcb.h>

#include "app/game_flow.h"
#include "app/help_text.h"
#include "app/main_window.h"
#include "app/shell_state.h"
#include "common/messages.h"
#include "platform/main_frame.h"
#include "platform/message_boxes.h"
#include "platform/virtual_keys.h"
#include "render/camera.h"
#include "render/scene.h"
#include "rules/position.h"
#include "search/think_options.h"
#include "window_fixture.h"

namespace {

bool SameCamera(const CameraState& a, const CameraState& b) {
  return a.eye.x == b.eye.x && a.eye.y == b.eye.y && a.eye.z == b.eye.z && a.direction.x == b.direction.x &&
         a.direction.y == b.direction.y && a.direction.z == b.direction.z && a.fovy == b.fovy;
}

CameraState StartCamera() {
  const CameraState now = Camera;
  CreateCamera(StartEye);
  const CameraState start = Camera;
  Camera = now;
  return start;
}

// The mouse over a board point away from the view centre, where a pan or an aim moves the view.
void HoverOffCentre() { MoveMouse(ProjectPoint(SquareToBoardPoint(SquareAt(1, 2)))); }

bool BoardHasTheKeyboard() {
  return QTest::qWaitFor([] { return QGuiApplication::focusWindow() == Surface(); }, 5000);
}

// Where the keyboard's events go: the window with the focus, as the X server sends them.
void TypeKey(int qtKey) {
  QWindow* focus = QGuiApplication::focusWindow();
  ASSERT_NE(focus, nullptr);
  PressKey(qtKey, focus);
  ReleaseKey(qtKey, focus);
}

QAction* MenuItem(const QString& text) {
  for (QAction* menu : MainWindow->menuBar()->actions())
    if (menu->menu())
      for (QAction* a : menu->menu()->actions())
        if (a->text().section('\t', 0, 0) == text) return a;
  return nullptr;
}

// The test display has no window manager; a desktop's gives the focus back to the frame's
// window once a menu has gone, not to the board inside it. It does so as another X client, at
// the server's time of the moment, so the program's own later focus requests still count.
void FocusTheFrameAsAWindowManagerDoes() {
  xcb_connection_t* manager = xcb_connect(nullptr, nullptr);
  ASSERT_FALSE(xcb_connection_has_error(manager)) << "the window tests run on an X display";
  const auto frame = xcb_window_t(MainWindow->winId());
  // The server's time: the stamp of a property change it reports back.
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(manager, frame, XCB_CW_EVENT_MASK, &events);
  const char name[] = "JB_WINDOW_MANAGER_TIME";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(manager, xcb_intern_atom(manager, 0, sizeof name - 1, name), nullptr);
  ASSERT_NE(atom, nullptr);
  xcb_change_property(manager, XCB_PROP_MODE_REPLACE, frame, atom->atom, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(manager);
  xcb_timestamp_t now = XCB_CURRENT_TIME;
  while (xcb_generic_event_t* event = xcb_wait_for_event(manager)) {
    const bool stamped = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
    if (stamped) now = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
    free(event);
    if (stamped) break;
  }
  free(atom);
  bool frameFocused = false;
  QMetaObject::Connection watch = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&](QWindow* w) {
    frameFocused = frameFocused || w == MainWindow->windowHandle();
  });
  xcb_set_input_focus(manager, XCB_INPUT_FOCUS_PARENT, frame, now);
  xcb_flush(manager);
  EXPECT_TRUE(QTest::qWaitFor([&] { return frameFocused; }, 5000));
  QObject::disconnect(watch);
  xcb_disconnect(manager);
}

bool AnyKeyHeld() {
  for (uint8_t k : KeyDown)
    if (k) return true;
  return false;
}

// Real boxes and dialogs, each answered as a user does: the keys still held are let go while
// the first one has the keyboard, then Return (Escape for a file dialog).
class BoxAnswers {
 public:
  explicit BoxAnswers(std::vector<int> releasedInTheBox) : released_(std::move(releasedInTheBox)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerTheBox(); });
    timer_.start();
  }
  int answered() const { return answered_; }

 private:
  void AnswerTheBox() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == last_ || !modal->isVisible() || !modal->windowHandle()) return;
    last_ = modal;
    ++answered_;
    for (auto it = released_.rbegin(); it != released_.rend(); ++it) ReleaseKey(*it, modal->windowHandle());
    released_.clear();
    QTest::keyClick(modal, qobject_cast<QFileDialog*>(modal) ? Qt::Key_Escape : Qt::Key_Return);
  }

  std::vector<int> released_;
  QTimer timer_;
  QPointer<QWidget> last_;
  int answered_ = 0;
};

class KeyboardTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ThinkOptToBytes(options_);
    ThinkOpt.UsePondering = 0;
  }
  void TearDown() override {
    HaltTheEngine();
    if (realBoxes_) SetMessageHandler(recorder_);
    ThinkOptFromBytes(options_);
    WindowTest::TearDown();
  }
  void UseRealBoxes() {
    recorder_ = SetMessageHandler(DesktopMessageHandler());
    realBoxes_ = true;
  }

 private:
  uint8_t options_[ThinkOptSize];
  MessageHandler recorder_;
  bool realBoxes_ = false;
};

}  // namespace

// ---- The menu bar ----

// Every menu opened and closed with the mouse hands the keyboard back to the board.
TEST_F(KeyboardTest, KeysWorkAfterAMenuWasOpenedAndClosedWithTheMouse) {
  // As on a desktop, the board's place in the frame holds the frame's focus.
  MainWindow->SurfaceWidget()->setFocus();
  ASSERT_TRUE(BoardHasTheKeyboard());
  QMenuBar* bar = MainWindow->menuBar();
  for (QAction* menu : bar->actions()) {
    const QPoint title = bar->actionGeometry(menu).center();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000))
        << menu->text().toStdString();
    // A click on the title again closes it.
    QTest::mouseClick(QApplication::activePopupWidget(), Qt::LeftButton, Qt::NoModifier,
                      QApplication::activePopupWidget()->mapFromGlobal(bar->mapToGlobal(title)));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
    FocusTheFrameAsAWindowManagerDoes();
    ASSERT_TRUE(BoardHasTheKeyboard()) << "after " << menu->text().toStdString();
    const float eyeY = Camera.eye.y;
    TypeKey(Qt::Key_Up);
    EXPECT_NEAR(Camera.eye.y, eyeY + 0.1f, 1e-5) << "UP after " << menu->text().toStdString();
    const uint8_t eval = ThinkOpt.ShowEvalCurve;
    TypeKey(Qt::Key_Tab);
    EXPECT_NE(ThinkOpt.ShowEvalCurve, eval) << "TAB after " << menu->text().toStdString();
  }
}

// ---- SHIFT and CTRL with the camera ----

// A modifier that is part of a shortcut leaves the camera where it is, the mouse off centre.
TEST_F(KeyboardTest, ShortcutsWithAModifierLeaveTheCameraStill) {
  struct Case {
    const char* name;
    int key;
    std::vector<int> held;
  };
  const Case cases[] = {
      {"SHIFT+UP", Qt::Key_Up, {Qt::Key_Shift}},
      {"CTRL+UP", Qt::Key_Up, {Qt::Key_Control}},
      {"SHIFT+K", Qt::Key_K, {Qt::Key_Shift}},
      {"CTRL+K", Qt::Key_K, {Qt::Key_Control}},
      {"CTRL+F5", Qt::Key_F5, {Qt::Key_Control}},
      {"SHIFT+F4", Qt::Key_F4, {Qt::Key_Shift}},
      {"CTRL+L", Qt::Key_L, {Qt::Key_Control}},
      {"SHIFT+H", Qt::Key_H, {Qt::Key_Shift}},
      {"SHIFT+CTRL+F9", Qt::Key_F9, {Qt::Key_Shift, Qt::Key_Control}},
      {"CTRL+SHIFT+F9", Qt::Key_F9, {Qt::Key_Control, Qt::Key_Shift}},
  };
  HoverOffCentre();
  for (const Case& c : cases) {
    const CameraState before = Camera;
    ClickKey(c.key, c.held);
    EXPECT_TRUE(SameCamera(Camera, before)) << c.name;
  }
  // Pressed together with no third key, the two spoil each other's tap.
  const CameraState before = Camera;
  PressKey(Qt::Key_Shift);
  PressKey(Qt::Key_Control);
  ReleaseKey(Qt::Key_Control);
  ReleaseKey(Qt::Key_Shift);
  EXPECT_TRUE(SameCamera(Camera, before)) << "SHIFT and CTRL together";
}

// SHIFT tapped alone pans and CTRL tapped alone aims, on the release; HOME and the View menu's
// item bring the starting view back whatever moved the camera.
TEST_F(KeyboardTest, TapsMoveTheCameraAndHomeOrTheMenuItemRestoreTheStartingView) {
  const CameraState start = StartCamera();
  ASSERT_TRUE(SameCamera(Camera, start));
  QAction* item = MenuItem(QStringLiteral("回到初始视角"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text().section('\t', 1), QStringLiteral("Home"));
  EXPECT_NE(HelpText().find("HOME 键 回到初始视角"), std::string::npos);

  const std::function<void()> restorers[] = {[] { ClickKey(Qt::Key_Home); }, [item] { item->trigger(); }};
  for (const auto& restore : restorers) {
    HoverOffCentre();
    PressKey(Qt::Key_Shift);
    EXPECT_TRUE(SameCamera(Camera, start)) << "the press alone moves nothing";
    ReleaseKey(Qt::Key_Shift);
    EXPECT_FALSE(SameCamera(Camera, start)) << "SHIFT tapped alone pans";
    HoverOffCentre();
    const CameraState panned = Camera;
    ClickKey(Qt::Key_Control);
    EXPECT_FALSE(SameCamera(Camera, panned)) << "CTRL tapped alone aims";
    ClickKey(Qt::Key_Up);
    RollWheel(240);
    restore();
    EXPECT_TRUE(SameCamera(Camera, start));
    const QImage restored = LastFrame();
    EXPECT_EQ(RedrawFrame(), restored) << "the restored view is drawn";
  }
}

// ---- Keys held while a box had the keyboard ----

// Each key that opens a box or dialog, with its modifiers let go while the box is up: once it
// is answered, no key counts as held and plain keys act plainly.
TEST_F(KeyboardTest, KeysReleasedWhileABoxWasUpAreNotHeldAfterwards) {
  struct Case {
    const char* name;
    int key;
    std::vector<int> held;
  };
  const Case cases[] = {
      {"CTRL+2", Qt::Key_2, {Qt::Key_Control}},
      {"SHIFT+2", Qt::Key_2, {Qt::Key_Shift}},
      {"Z+2", Qt::Key_2, {Qt::Key_Z}},
      {"Z+A+X+2", Qt::Key_2, {Qt::Key_Z, Qt::Key_A, Qt::Key_X}},
      {"R+B+U+F1", Qt::Key_F1, {Qt::Key_R, Qt::Key_B, Qt::Key_U}},
      {"SHIFT+C", Qt::Key_C, {Qt::Key_Shift}},
      {"CTRL+V", Qt::Key_V, {Qt::Key_Control}},  // the clipboard holds no position: a refusal
      {"SHIFT+V", Qt::Key_V, {Qt::Key_Shift}},
      {"CTRL+F1", Qt::Key_F1, {Qt::Key_Control}},
      {"SHIFT+F1", Qt::Key_F1, {Qt::Key_Shift}},
      {"CTRL+F2", Qt::Key_F2, {Qt::Key_Control}},
      {"CTRL+F3", Qt::Key_F3, {Qt::Key_Control}},
      {"CTRL+T", Qt::Key_T, {Qt::Key_Control}},
      {"SHIFT+T", Qt::Key_T, {Qt::Key_Shift}},
  };
  UseRealBoxes();
  QGuiApplication::clipboard()->setText("no position");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HaltTheEngine();
    NewGamePosition();
    RefreshDisplayPosition();
    ThinkOpt.ComputerPlays[0] = 1;
    ThinkOpt.ComputerPlays[1] = 0;
    std::vector<int> released = c.held;
    released.push_back(c.key);
    // Also answers whatever a wrongly held key would open below.
    BoxAnswers answers(released);
    for (int k : c.held) PressKey(k);
    PressKey(c.key);
    EXPECT_GT(answers.answered(), 0) << "no box opened";
    HaltTheEngine();
    ASSERT_TRUE(BoardHasTheKeyboard());
    EXPECT_FALSE(AnyKeyHeld());
    // Plain H steps the ratio; a stuck CTRL, SHIFT, Z, X or A would change another field.
    ThinkOpt.HistoryPruneRatio = 256;
    ClickKey(Qt::Key_H);
    EXPECT_EQ(ThinkOpt.HistoryPruneRatio, 512);
    // Plain K with the player to move does nothing; a stuck CTRL would exchange the sides.
    ClickKey(Qt::Key_K);
    EXPECT_EQ(ThinkOpt.ComputerPlays[0], 1);
    EXPECT_EQ(ThinkOpt.ComputerPlays[1], 0);
  }
}

// F5 after the statistics box started with CTRL+2 starts the demonstration, not its end.
TEST_F(KeyboardTest, F5AfterACtrlBoxStartsTheDemonstration) {
  UseRealBoxes();
  {
    BoxAnswers answers({Qt::Key_Control, Qt::Key_2});
    PressKey(Qt::Key_Control);
    PressKey(Qt::Key_2);
    ASSERT_EQ(answers.answered(), 1);
  }
  ASSERT_TRUE(BoardHasTheKeyboard());
  ClickKey(Qt::Key_F5);
  EXPECT_EQ(ThinkOpt.ComputerPlays[0], 1);
  EXPECT_EQ(ThinkOpt.ComputerPlays[1], 1);
}

// The engine's own resign box comes while the player holds CTRL, and CTRL is let go in it.
TEST_F(KeyboardTest, CtrlLetGoInTheEnginesResignBoxIsNotHeldAfterwards) {
  const std::string path = (std::filesystem::current_path() / "window_keyboard.fen").string();
  // Red mates with the rook from (8, 8) to (8, 0); the engine, left without a move, resigns.
  { std::ofstream(path) << "4k4/R8/9/9/9/9/9/9/8R/3K5 w\n"; }
  {
    FileDialogAnswer answer(path);
    ClickKey(Qt::Key_F3);
  }
  ASSERT_TRUE(Boxes.empty()) << Boxes[0].text;
  ThinkOpt.ComputerPlays[Black] = 1;
  ThinkOpt.ComputerPlays[Red] = 0;
  UseRealBoxes();
  BoxAnswers answers({Qt::Key_Control});
  PressKey(Qt::Key_Control);
  ClickMouse(ProjectPoint(SquareToBoardPoint(SquareAt(8, 8))));
  ClickMouse(ProjectPoint(SquareToBoardPoint(SquareAt(8, 0))));
  ASSERT_TRUE(QTest::qWaitFor([&] { return answers.answered() > 0 && !QApplication::activeModalWidget(); }, 30000));
  EXPECT_EQ(ThinkOpt.ComputerPlays[Red], 1) << "the engine resigned: the sides are exchanged";
  HaltTheEngine();
  ASSERT_TRUE(BoardHasTheKeyboard());
  EXPECT_FALSE(AnyKeyHeld());
  ThinkOpt.HistoryPruneRatio = 256;
  ClickKey(Qt::Key_H);
  EXPECT_EQ(ThinkOpt.HistoryPruneRatio, 512);
}

// ---- Other layouts ----

// The digit row's keys give the digit commands on a French keyboard, which types &, é, ", à
// on them without SHIFT; a US SHIFT+7 stays 7.
TEST_F(KeyboardTest, DigitKeysWorkOnAFrenchKeyboard) {
  struct Case {
    const char* name;
    Qt::Key key;
    quint32 keycode;
    const char* text;
    Qt::KeyboardModifiers modifiers;
    const char* boxTitle;  // null: no box
    int virtualKey;
  };
  const Case cases[] = {
      {"French 1 (&)", Qt::Key_Ampersand, 10, "&", Qt::NoModifier, "保存开局库中所有局面及走法", '1'},
      {"French 2 (é)", Qt::Key_Eacute, 11, "é", Qt::NoModifier, "统计开局库局面和走法总数", '2'},
      {"French SHIFT+2", Qt::Key_2, 11, "2", Qt::ShiftModifier, "统计开局库局面和走法总数", '2'},
      {"US SHIFT+7 (&)", Qt::Key_Ampersand, 16, "&", Qt::ShiftModifier, nullptr, '7'},
  };
  for (const Case& c : cases) {
    Boxes.clear();
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.keycode, 0, 0, QString::fromUtf8(c.text));
    QCoreApplication::sendEvent(Surface(), &press);
    EXPECT_EQ(KeyDown[c.virtualKey], 1) << c.name;
    QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers, c.keycode, 0, 0, QString::fromUtf8(c.text));
    QCoreApplication::sendEvent(Surface(), &release);
    EXPECT_EQ(KeyDown[c.virtualKey], 0) << c.name;
    if (c.boxTitle) {
      ASSERT_EQ(Boxes.size(), 1u) << c.name;
      EXPECT_EQ(Boxes[0].title, c.boxTitle) << c.name;
    } else {
      EXPECT_TRUE(Boxes.empty()) << c.name;
    }
  }
  // à, the French 0 key: a new game for recording, both sides the player's.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Agrave, Qt::NoModifier, 19, 0, 0, QStringLiteral("à"));
  QCoreApplication::sendEvent(Surface(), &press);
  EXPECT_EQ(ThinkOpt.ComputerPlays[0], 0);
  EXPECT_EQ(ThinkOpt.ComputerPlays[1], 0);
}

// ---- G ----

// G's search on the window thread stops the pondering; afterwards the engine ponders again.
TEST_F(KeyboardTest, GLetsThePonderingGoOnAfterwards) {
  ThinkOpt.UsePondering = 1;
  ClickKey(Qt::Key_G);
  EXPECT_TRUE(ThinkThreadExists()) << "pondering again";
  ThinkOpt.UsePondering = 0;
  HaltTheEngine();
  ClickKey(Qt::Key_G);
  EXPECT_FALSE(ThinkThreadExists());
}
