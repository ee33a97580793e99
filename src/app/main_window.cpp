#include "app/main_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <cstdio>
#include <string>

#include "app/analysis_mode.h"
#include "app/game_flow.h"
#include "app/game_menu.h"
#include "app/menu_commands.h"
#include "app/outside_engine.h"
#include "app/recent_games.h"
#include "app/shell_state.h"
#include "app/startup_text.h"
#include "app/window_views.h"
#include "audio/sound.h"
#include "book/book.h"
#include "common/data_path.h"
#include "common/messages.h"
#include "common/shown_text.h"
#include "image/texture_loader.h"
#include "platform/gl_surface.h"
#include "platform/main_frame.h"
#include "platform/think_details_dialog.h"
#include "render/frame.h"
#include "render/overlays.h"
#include "render/scene.h"
#include "render/view_state.h"
#include "rules/position.h"
#include "search/hash_table.h"

const char* const WindowTitle = MarkText("Window", "中国象棋Jadeboard");

MainFrame* MainWindow = nullptr;
ThinkDetailsDialog* ThinkDetails = nullptr;
uint8_t FullScreen = 0;
int32_t CursorCentreX = 0;
int32_t CursorCentreY = 0;
FrameDiagnostics FrameDiag;

namespace {

bool QuitPosted = false;
int QuitCode = 0;
bool LoopRunning = false;
bool DestroyHandled = false;

// Shows the window and waits until it is on screen, so that start-up text can be presented.
void ShowAndWaitForExposure(MainFrame* frame) {
  frame->show();
  frame->raise();
  frame->activateWindow();
  for (int i = 0; i < 300 && !frame->Surface()->isExposed(); ++i)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 10);
}

void FillScreen(MainFrame* frame) {
  QScreen* screen = QGuiApplication::primaryScreen();
  frame->showFullScreen();
  // Without a window manager the full-screen state alone does not resize the window.
  if (screen) frame->setGeometry(screen->geometry());
}

// The destroy message: everything the program made for the window goes, then the loop ends.
void OnDestroyMessage() {
  if (DestroyHandled) return;
  DestroyHandled = true;
  LeaveAnalysis();
  HaltTheEngine();
  EndOutsideEngine();
  // The think thread and the sound device are released here as they join; the hash table
  // goes only after any think has ended, since the search writes into it.
  if (MainWindow && MainWindow->Surface()->MakeCurrent()) ReleaseTextures();
  ReleaseHashTable();
  ReleaseSound();
  BookArray.Release();
  PostQuitMessage(0);
}

}  // namespace

MainFrame* CreateMainWindow(const char* title, int width, int height, int colourBits, bool fullScreen,
                            const char* menuName, const char* iconFile, WindowProcedure* procedure) {
  (void)colourBits;  // the display's own depth is kept: a 16-bit surface would band the wood and the faces
  FullScreen = fullScreen ? 1 : 0;
  // A new window brings a new message loop.
  DestroyHandled = false;
  QuitPosted = false;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (FullScreen && (!screen || screen->size() != QSize(width, height))) {
    // The display mode is never changed: a screen of another size refuses the request.
    if (!AskYesNo("The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?",
                  "全屏模式")) {
      ShowMessage("Program Will Now Close.", "ERROR", MessageIcon::Error);
      return nullptr;
    }
    FullScreen = 0;
  }

  MainWindow = new MainFrame(procedure, QString::fromUtf8(menuName), ShellMenu());
  AttachRecentGamesMenu(MainWindow);
  MainWindow->setWindowTitle(QString::fromUtf8(title));
  QIcon icon(QString::fromStdString(NativePath(iconFile)));
  if (!icon.isNull()) MainWindow->setWindowIcon(icon);
  MainWindow->resize(width, height);
  MainWindow->move(0, 0);
  if (FullScreen) {
    FillScreen(MainWindow);
    MainWindow->Surface()->setCursor(Qt::BlankCursor);
  }
  ShowAndWaitForExposure(MainWindow);

  QString error;
  if (!MainWindow->Surface()->CreateContext(error)) {
    DestroyMainWindow();
    ShowMessage(error.toStdString(), "ERROR", MessageIcon::Warning);
    return nullptr;
  }
  OnSizeMessage(MainWindow->Surface()->PixelWidth(), MainWindow->Surface()->PixelHeight());
  MainWindow->Surface()->requestActivate();
  // The think's notifications go to this window from now on.
  InstallGameFlow();
  return MainWindow;
}

void DestroyMainWindow() {
  if (!MainWindow) return;
  MainFrame* frame = MainWindow;
  if (FullScreen) {
    frame->showNormal();
    frame->Surface()->unsetCursor();
  }
  OnDestroyMessage();
  frame->Surface()->ReleaseContext();
  MainWindow = nullptr;
  ThinkDetails = nullptr;  // owned by the window
  frame->AllowClose();
  frame->close();
  frame->deleteLater();
}

void DrawFrame() {
  if (!MainWindow || !MainWindow->Surface()->MakeCurrent()) return;
  ClearFrame();
  // Every frame after the first is cleared to dark blue; start-up left the first one black.
  SetClearColour(0, 0, 0.3f, 0);
  SceneContent content;
  content.board = &DisplayPosition;
  content.selected = Selection.selected;
  content.selectedSquare = Selection.square;
  // The window thread reads only finished game records, which no think writes.
  int ply = Position.GamePly;
  content.lastMove = ply > 0 && ply <= MoveStackSize ? Position.MoveStack()[ply - 1].move : 0;
  content.hintMove = HintMoveFor(DisplayPosition);
  DrawScene(content);
  OverlayInputs overlay = CoreOverlayInputs();
  if (GameOverlayInputs) GameOverlayInputs(overlay);
  if (LabView) DrawOverlays(overlay);
  else DrawPlayerOverlays(overlay);
  CheckFrame();
  MainWindow->Surface()->SwapBuffers();
  RefreshPanel();
}

void CheckFrame() {
  ++FrameDiag.framesDrawn;
  if (FrameDiag.captureFrames) {
    std::vector<uint8_t> pixels;
    if (ReadFramePixels(WindowWidth, WindowHeight, pixels)) {
      QImage image(pixels.data(), WindowWidth, WindowHeight, WindowWidth * 4, QImage::Format_RGBA8888);
      FrameDiag.lastFrame = image.mirrored();  // GL rows run bottom-up; mirrored() also copies
    }
  }
  if (FrameDiag.checkGlErrors) {
    for (unsigned e : TakeGlErrors()) {
      std::fprintf(stderr, "GL error 0x%04x in frame %d\n", e, FrameDiag.framesDrawn);
      ++FrameDiag.glErrors;
    }
  }
}

void SwitchFullScreen() {
  if (!MainWindow) return;
  QScreen* screen = QGuiApplication::primaryScreen();
  FullScreen ^= 1;
  if (FullScreen) {
    FillScreen(MainWindow);
  } else if (screen) {
    MainWindow->showNormal();
    QSize target(int(screen->size().width() * 0.75), int(screen->size().height() * 0.75));
    // The three-quarter size is the outer size; the frame's border is taken off for the client part.
    QSize border = MainWindow->frameGeometry().size() - MainWindow->size();
    MainWindow->resize(target - border);
    MainWindow->move(0, 0);
  }
  MainWindow->show();
  // A new window state hands the keyboard to the frame; the board's keys must keep working.
  MainWindow->activateWindow();
  MainWindow->SurfaceWidget()->setFocus();
  MainWindow->Surface()->requestActivate();
  DrawFrame();
}

void OnSizeMessage(int width, int height) {
  WindowWidth = width;
  WindowHeight = height;
  OnMoveMessage();
}

void OnMoveMessage() {
  if (!MainWindow) return;
  GlSurface* surface = MainWindow->Surface();
  QPoint centre = surface->PixelToScreen(int((WindowWidth - OverlayStripWidth) * 0.5), WindowHeight / 2 - 1);
  CursorCentreX = centre.x();
  CursorCentreY = centre.y();
  if (ThinkDetails) {
    QRect client = MainWindow->ClientRectOnScreen();
    ThinkDetails->move(client.left(), client.top() + client.height());
  }
}

void OnPaintMessage() {
  if (!MainWindow) return;
  if (!StartUpFinished()) {
    PresentStartupText();
    return;
  }
  // While the computer thinks or ponders, frames come from its commands and notifications instead.
  DrawFrame();
}

void PostQuitMessage(int code) {
  QuitPosted = true;
  QuitCode = code;
  // Outside the loop an exit would end every later modal dialog at once; the flag is enough.
  if (LoopRunning) QCoreApplication::exit(code);
}

int RunMessageLoop() {
  if (QuitPosted) return QuitCode;
  LoopRunning = true;
  int code = QCoreApplication::exec();
  LoopRunning = false;
  return code;
}
