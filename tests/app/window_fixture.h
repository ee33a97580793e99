#pragma once
// Runs the real program's start-up once per test process, in process, with message boxes
// recorded instead of shown, then drives its window with real key, mouse and wheel events.
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "render/board_geometry.h"

class QAction;
class QWindow;

struct RecordedBox {
  std::string text;
  std::string title;
  bool yesNo;
};
extern std::vector<RecordedBox> Boxes;
extern bool BoxAnswer;
// Runs while each recorded box is up, before it is answered; empty for none.
extern std::function<void(const RecordedBox&)> WhileBoxIsUp;

// The window's settings file the private data folder starts with: the lab view without the
// panel, the welcome already seen, so the designed window is what the tests see. A test program
// that sets it to null before the first start begins in a new data folder's state.
extern const char* StartSettings;
// The private data folder.
const std::string& DataFolderPath();

// Creates the application and a private data folder; true once.
void EnsureApplication();
// The program's start-up, as main runs it; false when it did not reach the loop.
bool StartProgram();
// The first frame drawn after start-up.
extern QImage FirstFrame;

QWindow* Surface();
// Key clicks with the modifier keys the program reads from KeyDown held around them. Each
// event carries the SHIFT and CTRL held through these helpers, as a keyboard's events do.
void ClickKey(int qtKey, const std::vector<int>& heldKeys = {});
// To the board, or to the window given (a box that has the keyboard).
void PressKey(int qtKey, QWindow* to = nullptr);
void ReleaseKey(int qtKey, QWindow* to = nullptr);
// The fixture's SHIFT and CTRL count as released.
void ForgetHeldKeys();
void MoveMouse(QPoint at);
void ClickMouse(QPoint at, bool left = true);
void RollWheel(int delta);
// Opens a menu of the menu bar and clicks one of its items with the mouse; false when either
// is not there.
// Menus and items are named by their text as shown (without the keys) or as written in the
// program ("&File", "E&xit"), which every language shows in its own words.
bool ClickMenuItem(const char* menu, const char* item);
bool IsMenuText(const QAction* action, const char* text);
void ProcessEvents();
// Handles events until done() holds; false when it still does not after ms milliseconds.
bool WaitFor(const std::function<bool()>& done, int ms = 30000);
// Resizes the main window and waits until the program has followed: the X server confirms a
// resize in its own time, and the drawing size and the think details dialog follow then.
void ResizeMainWindow(QSize size);
// Where the think details dialog belongs: below the client area, at its left.
QPoint BelowTheClientArea();

// The last frame the program drew (captured before it was shown).
const QImage& LastFrame();
// Redraws through the program's DrawFrame and returns the frame.
QImage RedrawFrame();
// Client pixel (y down) where a world point is drawn, rounded.
QPoint ProjectPoint(Vec3 point);
// A move played as the player plays it: a click on its piece, then one on its target ("h2e2").
void PlayByClicks(const char* coordinates);
// Whether the record's move at ply is the one written ("h2e2"); the failure names the move found.
::testing::AssertionResult SameMoveAt(int ply, const char* coordinates);
// Whether the process with this id has ended.
bool ProcessGone(long long pid);

// Start-up state of the view, the camera, the game and the input; the mouse at the view centre.
void ResetView();

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// While it lives, answers every file dialog that opens with a path, typed and confirmed as a
// user would.
class FileDialogAnswer {
 public:
  explicit FileDialogAnswer(const std::string& path);

 private:
  QTimer timer_;
};

// One answer to the New Game dialog: the times to type (null leaves a field as it is) and the
// button to click.
struct NewGameStep {
  const char* button;
  const char* initTime = nullptr;
  const char* incTime = nullptr;
  int level = 0;  // the playing level to pick from the dialog's list with the keyboard; 0 leaves it
};

// While it lives, answers the New Game dialog with its steps in turn, each on the dialog the
// step before left open, typing and clicking as a user would; a dialog still open after the
// last step is cancelled.
class NewGameDialogAnswer {
 public:
  NewGameDialogAnswer(const char* button, const char* initTime = nullptr, const char* incTime = nullptr);
  explicit NewGameDialogAnswer(std::vector<NewGameStep> steps);
  // How many steps found the dialog open.
  size_t StepsTaken() const { return next_; }

 private:
  std::vector<NewGameStep> steps_;
  size_t next_ = 0;
  QTimer timer_;
};
