// jadeboard: the desktop game.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/engine_menu.h"
#include "app/main_window.h"
#include "app/outside_engine.h"
#include "app/startup.h"
#include "common/data_path.h"
#include "common/messages.h"
#include "platform/data_folder.h"
#include "platform/message_boxes.h"

#ifndef JADEBOARD_DEFAULTS_DIR
#define JADEBOARD_DEFAULTS_DIR "data"
#endif

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  // Help needs no display.
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
      std::printf("%s", AppUsage);
      return 0;
    }
  // Without a display Qt aborts with its own platform-plugin text; say what is missing instead.
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  bool platformGiven = platform && *platform;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "-platform") platformGiven = true;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!platformGiven && !(x && *x) && !(wayland && *wayland)) {
    std::fprintf(stderr, "jadeboard: needs a graphical display (set DISPLAY, or run it under xvfb-run)\n");
    return 1;
  }
  QApplication app(argc, argv);  // takes Qt's own options out of argv
  app.setQuitOnLastWindowClosed(false);

  AppOptions options;
  std::string error;
  if (!ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "jadeboard: %s\n%s", error.c_str(), AppUsage);
    return 2;
  }
  SetMessageHandler(options.answer < 0 ? DesktopMessageHandler() : ScriptedMessageHandler(options.answer == 1));

  std::string folder = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
  const std::string defaults = DefaultDataFiles(JADEBOARD_INSTALLED_DATA, JADEBOARD_DEFAULTS_DIR);
  if (!PrepareDataFolder(folder, defaults, error)) {
    ShowMessage("Cannot prepare the data folder:\n" + error, "ERROR", MessageIcon::Error);
    return 1;
  }

  FrameDiag.checkGlErrors = options.checkGl || !options.screenshot.empty();
#ifndef NDEBUG
  FrameDiag.checkGlErrors = true;
#endif
  FrameDiag.captureFrames = !options.screenshot.empty();

  // The engine chosen in the Engines menu, or for this run only the one on the command line.
  LoadEngineChoice();
  if (!options.engine.empty()) ChooseOutsideEngine(options.engine);
  int exitCode = 0;
  if (!RunStartUp(exitCode)) return exitCode;

  if (!options.screenshot.empty()) {
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "jadeboard: first frame %.0f ms after start, %d GL errors\n", ms, FrameDiag.glErrors);
    bool saved = FrameDiag.lastFrame.save(QString::fromStdString(options.screenshot), "PNG");
    DestroyMainWindow();
    if (!saved) {
      std::fprintf(stderr, "jadeboard: cannot write %s\n", options.screenshot.c_str());
      return 1;
    }
    return FrameDiag.glErrors ? 1 : 0;
  }
  return RunMessageLoop();
}
