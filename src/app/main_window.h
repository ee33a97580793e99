#pragma once
// The main window and its frame cycle: creation, destruction, full screen, one frame on demand.
#include <QImage>
#include <cstdint>

class MainFrame;
class ThinkDetailsDialog;
class WindowProcedure;

extern const char* const WindowTitle;

extern MainFrame* MainWindow;  // null before creation and after destruction
extern ThinkDetailsDialog* ThinkDetails;
extern uint8_t FullScreen;
// The centre of the 3D view in screen coordinates, where the cursor is parked.
extern int32_t CursorCentreX;
extern int32_t CursorCentreY;

// Client area of width x height (menu bar included). Null after showing the failure's box.
MainFrame* CreateMainWindow(const char* title, int width, int height, int colourBits, bool fullScreen,
                            const char* menuName, const char* iconFile, WindowProcedure* procedure);
// Runs the shutdown steps once, then releases the GL context and the window.
void DestroyMainWindow();
// Draws one whole frame and shows it at once.
void DrawFrame();
// F4: the window fills the screen, or returns to three quarters of it at the top-left corner.
void SwitchFullScreen();

// The message handlers of the window procedure for size, move and paint.
void OnSizeMessage(int width, int height);
void OnMoveMessage();
void OnPaintMessage();

// Ends the message loop with code; a loop not yet running ends as soon as it starts.
void PostQuitMessage(int code);
int RunMessageLoop();

// Checks kept by the frame cycle for tests and --screenshot.
struct FrameDiagnostics {
  bool captureFrames = false;  // keep a copy of every frame drawn, read before it is shown
  bool checkGlErrors = false;  // report GL errors after every frame
  int glErrors = 0;
  int framesDrawn = 0;
  QImage lastFrame;
};
extern FrameDiagnostics FrameDiag;
void CheckFrame();  // capture and GL error check of the frame just drawn
