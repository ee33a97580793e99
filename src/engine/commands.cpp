#include "engine/commands.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "book/book.h"
#include "common/config.h"
#include "common/data_path.h"
#include "common/perf_timer.h"
#include "eval/core_setup.h"
#include "rules/fen.h"
#include "rules/perft.h"
#include "rules/perft_evasions.h"
#include "rules/position.h"
#include "search/search_setup.h"
#include "search/think_report.h"

#ifndef JADEBOARD_DATA_DIR
#define JADEBOARD_DATA_DIR "data"
#endif

namespace {

constexpr int MaxPerftDepth = 64;  // keeps every search ply inside the move stack

bool ParseDepth(const std::string& text, int& depth) {
  if (text.empty() || text.size() > 3) return false;
  for (char ch : text)
    if (ch < '0' || ch > '9') return false;
  depth = std::stoi(text);
  return depth <= MaxPerftDepth;
}

}  // namespace

bool ParseNumber(const std::string& text, long low, long high, long& value) {
  if (text.empty() || text.size() > 9) return false;
  for (char ch : text)
    if (ch < '0' || ch > '9') return false;
  value = std::strtol(text.c_str(), nullptr, 10);
  return value >= low && value <= high;
}

const std::string& DefaultsFolder() {
  static const std::string folder = DefaultDataFiles(JADEBOARD_INSTALLED_DATA, JADEBOARD_DATA_DIR);
  return folder;
}

std::string DataFilePath(const std::string& name) {
  if (std::filesystem::exists(name)) return name;
  return DefaultsFolder() + "/" + name;
}

bool EnsureCoreReady() {
  static int state = 0;  // 0 not built, 1 ready, 2 failed
  if (state == 0) {
    state = SetUpCore(DataFilePath("PosVal.txt")) ? 1 : 2;
    if (state == 2) std::fprintf(stderr, "error: the evaluation script PosVal.txt cannot be read\n");
  }
  return state == 1;
}

bool EnsureEngineReady() {
  static int state = 0;  // 0 not built, 1 ready, 2 failed
  if (state == 0) {
    if (!EnsureCoreReady()) {
      state = 2;
      return false;
    }
    ReadConfig(DataFilePath("Config.ini"));
    BuildHashTable(HashSizeMB);
    BuildSearchWeights();
    if (!SetUpThinking(DataFilePath("HowToThink.opt"), DataFilePath("TimeManagement.txt"),
                       DataFilePath("SearchTechniques.txt")))
      std::fprintf(stderr, "warning: %s\n", TimeTableFailedText);
    BookArray.Load(DataFilePath(BookFileName));  // a damaged book is reported; the engine plays without it
    SetBookLookup([](MoveSlot& move) { return BookArray.LookupForPlay(move); });
    state = 1;
  }
  return state == 1;
}

bool SetUpFenArgument(const std::string& fen) {
  if (!EnsureCoreReady()) return false;
  std::string reason;
  if (!CheckFenText(fen, reason)) {
    std::fprintf(stderr, "error: bad FEN \"%s\": %s\n", fen.c_str(), reason.c_str());
    return false;
  }
  SetPositionFromFen(fen.c_str(), false);
  return true;
}

int RunPerft(const std::vector<std::string>& allArgs) {
  // --evasions: a side in check moves only through the evasion generator.
  const bool evasions = !allArgs.empty() && allArgs[0] == "--evasions";
  const std::vector<std::string> args(allArgs.begin() + (evasions ? 1 : 0), allArgs.end());
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: jadeboard-engine perft [--evasions] \"<FEN>\" <depth>\n");
    return 2;
  }
  int depth = 0;
  if (!ParseDepth(args[1], depth)) {
    std::fprintf(stderr, "error: depth must be a whole number from 0 to %d, not \"%s\"\n", MaxPerftDepth,
                 args[1].c_str());
    return 2;
  }
  if (!SetUpFenArgument(args[0])) return 2;
  TimerInit();
  TimerStamp start, end;
  TimerNow(start);
  auto print = [](MoveSlot move, uint64_t count) {
    char text[5];
    MoveToText(move, text);
    std::printf("%s: %llu\n", text, static_cast<unsigned long long>(count));
  };
  uint64_t total = evasions ? PerftEvasionsDivide(depth, print) : PerftDivide(depth, print);
  TimerNow(end);
  std::printf("\nNodes searched: %llu\n", static_cast<unsigned long long>(total));
  std::fprintf(stderr, "Time: %.0f ms\n", TimerElapsedMs(start, end));
  return 0;
}
