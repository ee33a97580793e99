/*
 * Sets up the program once per test process and drives its window the way a user would.
 * EnsureApplication creates the single QApplication, sends every message box into Boxes instead of
 * showing it, and makes a temporary data folder that is deleted at exit. StartProgram then runs
 * the real start-up, and ResetView puts the view, the game and the input back between tests. The
 * key helpers keep the SHIFT and CTRL state in HeldModifiers, so each event carries it. The dialog
 * answerers check the active modal widget on a timer, because a modal dialog runs its own event
 * loop.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <chrono>
#include <thread>

#include "app/game_flow.h"
#include "app/main_window.h"
#include "app/shell_state.h"
#include "app/startup.h"
#include "common/messages.h"
#include "platform/data_folder.h"
#include "platform/gl_surface.h"
#include "platform/main_frame.h"
#include "platform/think_details_dialog.h"
#include "record/game_record.h"
#include "record/notation.h"
#include "render/board_geometry.h"
#include "render/camera.h"
#include "render/render_state.h"
#include "render/scene.h"
#include "render/view_state.h"
#include "rules/position.h"

// Boxes are added in the order they are shown. Tests clear the list before the step they check.
std::vector<RecordedBox> Boxes;
// Only yes/no boxes read this: the handler returns yesNo && BoxAnswer, so an OK box always gets
// false.
bool BoxAnswer = false;
std::function<void(const RecordedBox&)> WhileBoxIsUp;
const char* StartSettings = "View=lab\nPanel=0\nWelcome=1\n";

namespace {

QApplication* App = nullptr;
std::string DataFolder;

}  // namespace

void EnsureApplication() {
  if (App) return;
  // These are static because QApplication keeps references to argc and argv for as long as it
  // lives.
  static int argc = 1;
  static char name[] = "window_test";
  static char* argv[] = {name, nullptr};
  App = new QApplication(argc, argv);
  // Closing the last window does not quit Qt's loop by itself, so the exit code a test checks
  // comes from the program.
  App->setQuitOnLastWindowClosed(false);
  // The window in Chinese, its texts as written, whatever the machine's locale; a test of the
  // English window chooses it.
  QLocale::setDefault(QLocale(QStringLiteral("zh_CN")));
  // The box is recorded before WhileBoxIsUp runs, so that callback already finds it in Boxes.
  SetMessageHandler([](std::string_view text, std::string_view title, MessageIcon, bool yesNo) {
    const RecordedBox box{std::string(text), std::string(title), yesNo};
    Boxes.push_back(box);
    if (WhileBoxIsUp) WhileBoxIsUp(box);
    return yesNo && BoxAnswer;
  });
  // mkdtemp overwrites the XXXXXX in place, so the pattern must be a writable array. It returns
  // null on failure.
  char pattern[] = "/tmp/jadeboard-window-XXXXXX";
  const char* made = mkdtemp(pattern);
  ASSERT_NE(made, nullptr);
  DataFolder = made;
  std::string error;
  ASSERT_TRUE(PrepareDataFolder(DataFolder, JB_DATA, error)) << error;
  // The file is written only when StartSettings is non-null. Binary mode writes each "\n"
  // unchanged.
  if (StartSettings) std::ofstream(DataFolder + "/Window.ini", std::ios::binary) << StartSettings;
  // The error_code overload keeps a failed removal at exit from throwing.
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(DataFolder, ignored);
  });
  // Frame capture fills LastFrame and FirstFrame. The GL error count is checked by
  // WindowTest::TearDown.
  FrameDiag.captureFrames = true;
  FrameDiag.checkGlErrors = true;
}

QImage FirstFrame;

const std::string& DataFolderPath() { return DataFolder; }

// The exit code is thrown away; only whether start-up reached the loop is returned.
bool StartProgram() {
  EnsureApplication();
  int exitCode = -1;
  bool ready = RunStartUp(exitCode);
  FirstFrame = FrameDiag.lastFrame;
  return ready;
}

QWindow* Surface() { return MainWindow ? MainWindow->Surface() : nullptr; }

namespace {

// SHIFT and CTRL held through the fixture; every key event carries them, as the keyboard's do.
Qt::KeyboardModifiers HeldModifiers;

Qt::KeyboardModifiers ModifierOf(int qtKey) {
  if (qtKey == Qt::Key_Shift) return Qt::ShiftModifier;
  if (qtKey == Qt::Key_Control) return Qt::ControlModifier;
  return Qt::NoModifier;
}

// Tracing ClickKey(K, {Shift}): the SHIFT press is sent with no modifiers, K's press and release
// carry SHIFT, and SHIFT's release is sent after SHIFT is cleared, so it carries no modifiers.
void SendKey(QWindow* to, bool press, int qtKey) {
  if (!to) to = Surface();
  // A modifier's own press carries the state before it, its release the state with it.
  if (!press) HeldModifiers &= ~ModifierOf(qtKey);
  // keyToAscii returns 0 for keys like F3 or Escape. Those events then get empty text.
  const char ascii = QTest::keyToAscii(Qt::Key(qtKey));
  QTest::simulateEvent(to, press, qtKey, HeldModifiers, ascii ? QString(QChar::fromLatin1(ascii)) : QString(), false);
  if (press) HeldModifiers |= ModifierOf(qtKey);
}

}  // namespace

void PressKey(int qtKey, QWindow* to) { SendKey(to, true, qtKey); }
void ReleaseKey(int qtKey, QWindow* to) { SendKey(to, false, qtKey); }

// Held keys are pressed in the given order and released in reverse, like fingers lifting.
void ClickKey(int qtKey, const std::vector<int>& heldKeys) {
  for (int k : heldKeys) PressKey(k);
  PressKey(qtKey);
  ReleaseKey(qtKey);
  for (auto it = heldKeys.rbegin(); it != heldKeys.rend(); ++it) ReleaseKey(*it);
}

// ResetView calls this so a modifier left pressed by an earlier test does not reach the next one.
void ForgetHeldKeys() { HeldModifiers = Qt::NoModifier; }

void MoveMouse(QPoint at) {
  QTest::mouseMove(Surface(), at);
  ProcessEvents();
}

// The mouse is moved first so the program sees the cursor at the click point before the click.
void ClickMouse(QPoint at, bool left) {
  MoveMouse(at);
  QTest::mouseClick(Surface(), left ? Qt::LeftButton : Qt::RightButton, Qt::NoModifier, at);
  ProcessEvents();
}

void RollWheel(int delta) {
  // The wheel event goes to the program's last known mouse position. sendEvent delivers it at
  // once, with no trip through the queue.
  QPointF at(MouseX, MouseY);
  QWheelEvent event(at, Surface()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(Surface(), &event);
}

void ProcessEvents() { QCoreApplication::processEvents(); }

bool IsMenuText(const QAction* action, const char* text) {
  const QString wanted = QString::fromUtf8(text);
  // A shown text is compared up to the tab, so a shortcut after it is ignored. The source-text
  // property lets "E&xit" match in any language.
  return action->text().section('\t', 0, 0) == wanted ||
         action->property(MainFrame::SourceTextProperty).toString() == wanted;
}

// Each matching top-level menu is opened with a real click, with up to five seconds for its popup
// to appear. If the item is missing, the popup is closed and the search goes on through the other
// menu entries.
bool ClickMenuItem(const char* menu, const char* item) {
  QMenuBar* bar = MainWindow->menuBar();
  for (QAction* top : bar->actions()) {
    if (!IsMenuText(top, menu) || !top->menu()) continue;
    QMenu* popup = top->menu();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(top).center());
    if (!QTest::qWaitFor([popup] { return popup->isVisible(); }, 5000)) return false;
    for (QAction* a : popup->actions())
      if (IsMenuText(a, item)) {
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(a).center());
        ProcessEvents();
        return true;
      }
    popup->close();
  }
  return false;
}

const QImage& LastFrame() { return FrameDiag.lastFrame; }

QImage RedrawFrame() {
  DrawFrame();
  return FrameDiag.lastFrame;
}

// The scene view is applied first so the projection uses the current camera. lround rounds halves
// away from zero: 10.5 becomes 11.
QPoint ProjectPoint(Vec3 point) {
  ApplySceneView();
  float x = 0, y = 0;
  EXPECT_TRUE(ProjectToWindow(point, x, y));
  return QPoint(int(std::lround(x)), int(std::lround(y)));
}

void ResetView() {
  // Full screen is left before the camera is rebuilt, so the view is set up for the windowed size.
  if (FullScreen) SwitchFullScreen();
  HaltTheEngine();  // the live position is the window's again
  CreateCamera(StartEye);
  Perspective = 1;
  UpsideDown = 0;
  ChineseFaces = 1;
  LightingOn = 1;
  // The GL context must be current before InitRenderState makes its GL calls.
  MainWindow->Surface()->MakeCurrent();
  InitRenderState();
  NewGamePosition();
  UnsavedMoves = false;
  DropSelection();
  for (uint8_t& k : KeyDown) k = 0;
  ForgetHeldKeys();
  int cx = 0, cy = 0;
  ViewCentre(cx, cy);
  MoveMouse(QPoint(cx, cy));
  // Boxes are cleared last, so boxes raised by the reset itself are not counted.
  Boxes.clear();
}

// The program is started only once per process; later tests reuse its window. Resetting glErrors
// makes TearDown count only this test's errors.
void WindowTest::SetUp() {
  if (!MainWindow) {
    ASSERT_TRUE(StartProgram());
  }
  ASSERT_NE(MainWindow, nullptr);
  ResetView();
  FrameDiag.glErrors = 0;
}

void WindowTest::TearDown() { EXPECT_EQ(FrameDiag.glErrors, 0) << "GL errors while drawing"; }

// The timer does nothing until a QFileDialog with a fileNameEdit field is the active modal widget.
// The lambda holds its own copy of path, and the timer stops when this object is destroyed.
FileDialogAnswer::FileDialogAnswer(const std::string& path) {
  timer_.setInterval(50);
  QObject::connect(&timer_, &QTimer::timeout, [path] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!name) return;
    name->setText(QString::fromStdString(path));
    QTest::keyClick(name, Qt::Key_Return);
  });
  timer_.start();
}

NewGameDialogAnswer::NewGameDialogAnswer(const char* button, const char* initTime, const char* incTime)
    : NewGameDialogAnswer(std::vector<NewGameStep>{{button, initTime, incTime}}) {}

// The New Game dialog is recognised by its InitTime field. Each time the timer finds it open, one
// step is used, and once the steps run out, a Cancel step is used.
NewGameDialogAnswer::NewGameDialogAnswer(std::vector<NewGameStep> steps) : steps_(std::move(steps)) {
  timer_.setInterval(20);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->findChild<QLineEdit*>("InitTime")) return;
    const NewGameStep step = next_ < steps_.size() ? steps_[next_++] : NewGameStep{"Cancel"};
    // For each field with a value, selecting all and pressing Backspace clears it before the new
    // text is typed.
    auto type = [modal](const char* name, const char* text) {
      if (!text) return;
      auto* edit = modal->findChild<QLineEdit*>(name);
      edit->setFocus();
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_Backspace);
      QTest::keyClicks(edit, QString::fromUtf8(text));
    };
    type("InitTime", step.initTime);
    type("IncTime", step.incTime);
    if (step.level > 0) {
      auto* levels = modal->findChild<QComboBox*>("Level");
      if (levels) {
        levels->setFocus();
        // Home goes to the first entry, then level-1 Downs follow: level 3 presses Down twice and
        // lands on the third entry.
        QTest::keyClick(levels, Qt::Key_Home);
        for (int i = 1; i < step.level; ++i) QTest::keyClick(levels, Qt::Key_Down);
      }
    }
    for (QPushButton* b : modal->findChildren<QPushButton*>())
      if (b->text() == step.button) QTest::mouseClick(b, Qt::LeftButton);
  });
  timer_.start();
}

// The deadline is checked only after done() fails, so a condition that becomes true at the last
// moment still counts. With ms of 0, done() is checked once before returning false.
bool WaitFor(const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

QPoint BelowTheClientArea() {
  const QRect client = MainWindow->ClientRectOnScreen();
  // top plus height is the first row below the client area.
  return QPoint(client.left(), client.top() + client.height());
}

void ResizeMainWindow(QSize size) {
  MainWindow->resize(size);
  // WaitFor's result is ignored, so this returns after five seconds even if the sizes never match.
  WaitFor(
      [] {
        return WindowWidth == MainWindow->Surface()->PixelWidth() &&
               WindowHeight == MainWindow->Surface()->PixelHeight() &&
               (!ThinkDetails || !ThinkDetails->isVisible() || ThinkDetails->pos() == BelowTheClientArea());
      },
      5000);
}

void PlayByClicks(const char* coordinates) {
  const MoveSlot move = MoveFromText(coordinates);
  ClickMouse(ProjectPoint(SquareToBoardPoint(MoveFrom(move))));
  ClickMouse(ProjectPoint(SquareToBoardPoint(MoveTo(move))));
}

::testing::AssertionResult SameMoveAt(int ply, const char* coordinates) {
  // Only the low 16 bits of each move are compared, so higher bits in the stored move do not
  // affect the match.
  const uint32_t found = Position.MoveStack()[ply].move & 0xFFFF;
  if (found == (MoveFromText(coordinates) & 0xFFFF)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "ply " << ply << " holds " << MoveToCoordinates(found);
}

// Signal 0 sends nothing and only checks that the process exists. Only ESRCH counts as gone: EPERM
// means the process still exists. A pid of 0 or less returns false, because kill would target a
// process group.
bool ProcessGone(long long pid) { return pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH; }
