#include "app/startup_text.h"

#include "app/main_window.h"
#include "platform/gl_surface.h"
#include "platform/main_frame.h"
#include "render/frame.h"
#include "render/view_state.h"

namespace {

std::vector<ScreenTextLine> Lines;
QImage LastPicture;
bool Finished = false;

}  // namespace

void WriteStartupLine(int x, int y, const std::string& text) {
  Lines.push_back({x, y, text});
  PresentStartupText();
}

void ClearStartupLines() { Lines.clear(); }

void PresentStartupText() {
  if (!MainWindow || !MainWindow->Surface()->MakeCurrent()) return;
  // GL rows run bottom-up.
  QImage picture = RenderScreenText(Lines, WindowWidth, WindowHeight).mirrored();
  DrawPixelsFullWindow(picture.constBits(), picture.width(), picture.height());
  CheckFrame();
  if (FrameDiag.captureFrames) LastPicture = FrameDiag.lastFrame;
  MainWindow->Surface()->SwapBuffers();
}

const std::vector<ScreenTextLine>& StartupLines() { return Lines; }
const QImage& StartupPicture() { return LastPicture; }
bool StartUpFinished() { return Finished; }
void SetStartUpFinished(bool finished) { Finished = finished; }
