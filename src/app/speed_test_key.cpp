#include "app/speed_test_key.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/game_sounds.h"
#include "app/input_state.h"
#include "app/main_window.h"
#include "app/shell_state.h"
#include "app/text_windows.h"
#include "common/messages.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "engine/speed_test.h"
#include "platform/files.h"
#include "rules/position.h"
#include "search/think_options.h"

void SpeedTestKeyT() {
  std::string path;
  const bool chosen = ChooseFile(path, {MarkText("Dialogs", "Chess files (*.cnd; *.fen)"), "*.cnd; *.fen"}, "");
  BackToBoard();
  if (!chosen) return DrawFrame();
  // The test loads its positions into the live game: no think may be running on it. Its
  // reports belong to no think of the window and are dropped.
  HaltTheEngine();

  std::string folder, name;
  SplitPath(path, folder, name);
  std::vector<std::string> names;
  ListFiles(folder, "*.fen", names);
  // The log goes beside the positions; the program's own folder stays the current one, so
  // the book, the options and "chess.txt" are still found there afterwards.
  const std::string logPath = folder + "log.txt";
  FILE* log = std::fopen(logPath.c_str(), "w");
  if (!log)
    ShowMessage(Format(ShownText("Messages", "无法创建%s").c_str(), logPath.c_str()), ShownText("Messages", "文件错误"),
                MessageIcon::Warning);
  RunSpeedTest(folder.empty() ? "." : folder, names, SpeedTestDefaultLimits(), [log](const char* line) {
    WriteConsole(line);
    if (log) std::fputs(line, log);
  });
  if (log) std::fclose(log);

  ThinkOpt.ComputerPlays[Position.SideToMove & 1] = 0;
  RefreshDisplayPosition();
  DropSelection();
  PlayGameMoveSound(MoveSound::Eat);
  DrawFrame();
}
