// Draws the README's pictures: a game against the engine, the player's moves chosen by a shallow
// search and entered as a click enters them, then one frame while the engine thinks on its answer
// to the last of them. The lab view (the default) shows the think arrow, the last-move marker and
// the overlays; the player's view the board and the side panel beside it, the whole window.
//
//   cmake --build build --target game_screenshot
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/game_screenshot docs/screenshot.png
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/game_screenshot --view player docs/screenshot-player.png
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/game_screenshot --view player --language en \
//       docs/screenshot-player-en.png
//
// The window is in Chinese unless --language en asks for English.
//
// The book is off and every move is searched to a fixed depth, so the game is the same on every
// run; only the depth of the last think, which is caught while it runs, may differ.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "app/game_clock.h"
#include "app/game_flow.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/window_views.h"
#include "common/messages.h"
#include "platform/data_folder.h"
#include "platform/main_frame.h"
#include "platform/message_boxes.h"
#include "rules/movegen.h"
#include "rules/position.h"
#include "search/search.h"
#include "search/think_options.h"
#include "search/think_report.h"

namespace {

// The player's moves before the pictured think, and the depths of both sides' searches.
constexpr int PlayerMoves = 9;
constexpr int PlayerDepth = 4;
constexpr int ReplyDepth = 6;

bool WaitFor(const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The player's move: a search on the window thread, as the synchronous demonstration runs one.
MoveSlot PlayerMove() {
  ThinkOpt.MaxDepth = PlayerDepth;
  Think(PlayerDepth);
  MoveSlot move = ThinkPublished.bestMove & 0xFFFF;
  BoardArrays board = DisplayPosition;
  if (!move || !IsPlayerMoveValid(move, board, DisplayPosition.SideToMove, true)) return 0;
  return move;
}

// The whole window: its widgets as they paint themselves, the board's last frame in its place.
QImage WindowPicture() {
  QImage picture = MainWindow->grab().toImage().convertToFormat(QImage::Format_RGB888);
  QPainter painter(&picture);
  const QPoint at = MainWindow->SurfaceWidget()->mapTo(MainWindow, QPoint(0, 0));
  const qreal ratio = picture.devicePixelRatio();
  painter.drawImage(QRectF(at, QSizeF(FrameDiag.lastFrame.size()) / ratio), FrameDiag.lastFrame);
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  bool playerView = false;
  std::string language = "zh_CN";
  const char* out = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--view" && i + 1 < argc && (std::string(argv[i + 1]) == "player" || std::string(argv[i + 1]) == "lab"))
      playerView = std::string(argv[++i]) == "player";
    else if (a == "--language" && i + 1 < argc &&
             (std::string(argv[i + 1]) == "zh_CN" || std::string(argv[i + 1]) == "en"))
      language = argv[++i];
    else if (!out && a.rfind("--", 0) != 0)
      out = argv[i];
    else
      out = nullptr, i = argc;
  }
  if (!out) {
    std::fprintf(stderr, "usage: game_screenshot [--view lab|player] [--language zh_CN|en] OUT.png\n");
    return 2;
  }
  // The data folder becomes the current one: a relative name is the caller's.
  const std::string outPath = std::filesystem::absolute(out).string();
  out = outPath.c_str();
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  SetMessageHandler(ScriptedMessageHandler(false));

  char pattern[] = "/tmp/jadeboard-screenshot-XXXXXX";
  const char* folder = mkdtemp(pattern);
  std::string error;
  if (!folder || !PrepareDataFolder(folder, JADEBOARD_DEFAULTS_DIR, error)) {
    std::fprintf(stderr, "game_screenshot: no data folder: %s\n", error.c_str());
    return 1;
  }
  // The view and the language asked for, the welcome already seen.
  std::ofstream(std::string(folder) + "/Window.ini")
      << (playerView ? "View=player\nPanel=1\nWelcome=1\n" : "View=lab\nPanel=0\nWelcome=1\n")
      << "Language=" << language << "\n";
  FrameDiag.captureFrames = true;
  int exitCode = 0;
  if (!RunStartUp(exitCode)) return exitCode ? exitCode : 1;

  BookEnabled = 0;
  ThinkOpt.UsePondering = 0;
  ThinkOpt.MaxDepth = ReplyDepth;
  SetTimeControl(3600000, 0);  // the depth, not the clock, ends each reply

  int status = 0;
  for (int i = 0; i < PlayerMoves && status == 0; ++i) {
    const MoveSlot move = PlayerMove();
    if (!move) {
      std::fprintf(stderr, "game_screenshot: the player has no move at ply %d\n", int(Position.GamePly));
      status = 1;
      break;
    }
    const bool last = i + 1 == PlayerMoves;
    ThinkOpt.MaxDepth = last ? 40 : ReplyDepth;
    const int plies = Position.GamePly;
    EnterPlayerMove(move);
    if (last) break;
    if (!WaitFor([&] { return !ComputerToMove() && !ThinkThreadExists() && Position.GamePly == plies + 2; },
                 120000)) {
      std::fprintf(stderr, "game_screenshot: no reply from the engine at ply %d\n", plies + 1);
      status = 1;
    }
  }
  // The engine thinks on its answer to the last move: let it get deep enough to show a line.
  if (status == 0 && !WaitFor([] { return ThinkHasMove(); }, 60000)) {
    std::fprintf(stderr, "game_screenshot: the engine found no move\n");
    status = 1;
  }
  if (status == 0) {
    WaitFor([] { return false; }, 2500);
    DrawFrame();
    const QImage frame =
        playerView ? WindowPicture() : FrameDiag.lastFrame.convertToFormat(QImage::Format_RGB888);
    if (!frame.save(QString::fromUtf8(out), "PNG")) {
      std::fprintf(stderr, "game_screenshot: cannot write %s\n", out);
      status = 1;
    }
  }
  HaltTheEngine();
  DestroyMainWindow();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
