#include "engine/think_command.h"

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <string>

#include "engine/commands.h"
#include "eval/evaluate.h"
#include "record/notation.h"
#include "rules/fen.h"
#include "rules/makemove.h"
#include "search/hash_table.h"
#include "search/search_setup.h"
#include "search/search_threads.h"
#include "search/selective_options.h"
#include "search/think_options.h"
#include "search/think_report.h"

namespace {

// The line in Chinese, each move read on the board as it stands when the move is played.
std::string LineInChinese(const PvLine& line) {
  BoardArrays board = DisplayPosition;
  std::string text;
  for (uint32_t i = 0; i < line.count; ++i) {
    const uint32_t move = line.moves[i];
    if (!text.empty()) text += ' ';
    text += MoveToChinese(board, move);
    if (MakeMoveOnBoard(&move, board)) break;  // never happens on a line the search made
    board.SideToMove ^= 1;
  }
  return text;
}

std::string LineInCoordinates(const PvLine& line) {
  std::string text;
  for (uint32_t i = 0; i < line.count; ++i) {
    if (!text.empty()) text += ' ';
    text += MoveToCoordinates(line.moves[i]);
  }
  return text;
}

void PrintProgress(int message, int lParam, const ThinkReport& r) {
  if (message != ThinkProgress) return;
  const uint64_t nodes = ThinkNodeCount();
  const int64_t ms = ThinkClockMs() - ThinkOpt.ThinkStartTime;
  const uint64_t nps = ms > 0 ? nodes * 1000 / uint64_t(ms) : 0;
  // A new best line belongs to the iteration under way; a report after an iteration (or at
  // the end) to the deepest one finished.
  const int depth = lParam == 0 ? int(IterationDepth) : int(r.depthReached);
  std::printf("depth %d%s score %d nodes %llu nps %llu time %lld pv %s | %s\n", depth,
              lParam == 0 ? "+" : "", int(r.rootScore), static_cast<unsigned long long>(nodes),
              static_cast<unsigned long long>(nps), static_cast<long long>(ms), LineInChinese(r.pv).c_str(),
              LineInCoordinates(r.pv).c_str());
  std::fflush(stdout);
}

int ThinkUsage() {
  std::fprintf(stderr, "usage: jadeboard-engine think \"<FEN>\" [--depth N] [--time MS] [--opt FILE]\n");
  return 2;
}

// The fixed positions of the bench: openings, middlegames, endgames, checks and mates.
const char* const BenchPositions[] = {
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
    "r1bakab1r/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1CN1C4/9/R1BAKABNR w",
    "2bakab2/9/1cn1R1nc1/p1p3p1p/9/9/P1P1P1P1P/1C5C1/9/1NBAKABNR b",
    "1cbak4/9/n2a5/2p1p3p/5cp2/2n2N3/6PCP/3AB4/2C6/3A1K1N1 w",
    "3akab2/9/2n4c1/r8/2b1R4/9/9/9/9/3K5 b",
    "3akc3/4a4/4b4/9/2r1C1R2/9/9/4c4/4A4/3AK4 w",
    "2bak4/4a4/2n1b4/9/2N6/9/9/4B4/3N5/3AKAB2 w",
    "3aka3/9/9/4p4/9/4C4/9/9/9/3K5 b",
    "4k4/9/9/9/9/9/9/9/4A4/R2AK4 w",
    "3k5/9/9/9/3C5/9/2N6/9/r3K4/3A1A3 w",
    "3a1a3/C1n1k4/9/4p4/9/4C4/9/9/9/3K5 b",
    "3ak4/9/4N4/9/4C4/9/9/9/9/3K5 b",
    "3ak4/2R3R2/9/9/9/9/9/9/9/3K5 w",
    "3aka3/2R3R2/2N3N2/9/9/4C4/9/9/9/3K5 w",
    "2baka3/9/4b1n2/p3p1p1p/2p6/6P2/P1P1P3P/4B1N2/4A4/2BAK4 w",
};
constexpr int BenchDefaultDepth = 8;
constexpr int BenchHashMB = 32;

}  // namespace

int RunThink(const std::vector<std::string>& args) {
  if (args.empty() || args.size() % 2 != 1) return ThinkUsage();
  long depth = -1, timeMs = -1;
  std::string optFile;
  for (size_t i = 1; i + 1 < args.size(); i += 2) {
    const std::string& flag = args[i];
    const std::string& value = args[i + 1];
    if (flag == "--depth") {
      if (!ParseNumber(value, 1, MaxThinkDepth, depth)) {
        std::fprintf(stderr, "error: depth must be a whole number from 1 to %d, not \"%s\"\n", MaxThinkDepth,
                     value.c_str());
        return 2;
      }
    } else if (flag == "--time") {
      if (!ParseNumber(value, 0, 100000000, timeMs)) {
        std::fprintf(stderr, "error: time must be a whole number of milliseconds, not \"%s\"\n", value.c_str());
        return 2;
      }
    } else if (flag == "--opt") {
      optFile = value;
    } else {
      return ThinkUsage();
    }
  }
  if (!EnsureEngineReady()) return 2;
  if (!optFile.empty() && !LoadThinkOpt(optFile)) {
    std::fprintf(stderr, "error: cannot read the option file \"%s\"\n", optFile.c_str());
    return 2;
  }
  if (!SetUpFenArgument(args[0])) return 2;

  // A time limit makes this the computer's own think, under the clock rules; a depth alone
  // searches to that depth whatever the time.
  const int side = Position.SideToMove;
  ThinkOpt.ComputerPlays[side] = depth < 0 || timeMs >= 0;
  ThinkOpt.ComputerPlays[side ^ 1] = 0;
  if (timeMs >= 0) ThinkOpt.TimeLimit = int32_t(timeMs);
  const uint8_t maxDepth = depth > 0 ? uint8_t(depth) : uint8_t(ThinkOpt.MaxDepth);
  if (depth > 0 && timeMs >= 0) ThinkOpt.MinDepth = 0;
  ThinkOpt.ShowThinking = 1;
  ThinkOpt.ShowFromDepth = 0;
  ThinkOpt.ConsoleOutput = 0;

  SetThinkNotifier(PrintProgress);
  const int32_t score = Think(maxDepth);
  SetThinkNotifier(nullptr);

  std::printf("bestmove %s score %d depth %d\n", MoveToCoordinates(ThinkPublished.bestMove).c_str(), int(score),
              int(ThinkPublished.depthReached));
  if (ThinkStatusText[0]) std::printf("%s\n", ThinkStatusText);
  std::printf("%s\n", ThinkStatistics);
  return 0;
}

namespace {

struct BenchTotals {
  uint64_t nodes = 0;
  int64_t elapsed = 0;  // searching only, not setting up
  double cpuSeconds = 0;  // of every thread of the process: a busy machine lends threads less time, not less speed
  uint64_t NodesPerSecond() const { return elapsed > 0 ? nodes * 1000 / uint64_t(elapsed) : nodes * 1000; }
  uint64_t NodesPerCpuSecond() const { return cpuSeconds > 0 ? uint64_t(double(nodes) / cpuSeconds) : 0; }
};

// Every bench position to the depth from a cleared table; false when one is not playable.
bool SearchBenchPositions(long depth, bool print, BenchTotals& totals) {
  int index = 0;
  for (const char* fen : BenchPositions) {
    ++index;
    std::string reason;
    if (!CheckFenText(fen, reason)) {
      std::fprintf(stderr, "bench position %d is not playable: %s\n", index, reason.c_str());
      return false;
    }
    SetPositionFromFen(fen, false);
    ClearHashTable();
    const int64_t start = ThinkClockMs();
    const std::clock_t cpuStart = std::clock();
    const int32_t score = Think(uint8_t(depth));
    totals.elapsed += ThinkClockMs() - start;
    totals.cpuSeconds += double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const uint64_t nodes = ThinkNodeCount();
    totals.nodes += nodes;
    if (print)
      std::printf("Position %2d: nodes %10llu  bestmove %s  score %d\n", index, static_cast<unsigned long long>(nodes),
                  MoveToCoordinates(ThinkPublished.bestMove).c_str(), int(score));
  }
  return true;
}

}  // namespace

int RunBench(const std::vector<std::string>& args) {
  long depth = BenchDefaultDepth;
  long threads = 0;  // 0: one thread, the signature; N: one thread, then N, for the speed
  bool designed = false;
  bool good = args.size() <= 4;
  bool depthSeen = false;
  for (size_t i = 0; i < args.size() && good; ++i) {
    const std::string& arg = args[i];
    if (arg == "designed" && !designed) designed = true;
    else if (arg == "threads" && !threads && i + 1 < args.size() && ParseNumber(args[i + 1], 2, MaxSearchThreads, threads)) ++i;
    else if (!depthSeen && ParseNumber(arg, 1, MaxThinkDepth, depth)) depthSeen = true;
    else good = false;
  }
  if (!good) {
    std::fprintf(stderr,
                 "usage: jadeboard-engine bench [DEPTH] [designed] [threads N]   (DEPTH from 1 to %d, default %d; "
                 "designed: every search technique beyond the designed search off; threads: the positions with "
                 "one thread, then with N from 2 to %d, and the nodes per second of each)\n",
                 MaxThinkDepth, BenchDefaultDepth, MaxSearchThreads);
    return 2;
  }
  if (!EnsureEngineReady()) return 2;

  // The signature depends only on the positions, the depth and the defaults.
  const ThinkOptions saved = ThinkOpt;
  const std::string savedTechniques = SelectiveText();
  UseStandaloneThinkOptions();
  if (designed) SetSelectiveOff();
  AllocateHashTable(BenchHashMB);

  const int savedThreads = SearchThreadCount();
  SetSearchThreadCount(1);
  BenchTotals one;
  const bool playable = SearchBenchPositions(depth, true, one);
  BenchTotals many;
  if (playable && threads) {
    // The same positions again with the helpers: the node count is no signature any more.
    SetSearchThreadCount(int(threads));
    SearchBenchPositions(depth, false, many);
  }
  SetSearchThreadCount(savedThreads);
  ThinkOpt = saved;
  ParseSelectiveText(savedTechniques);
  if (!playable) return 1;
  std::printf("\nNodes searched: %llu\n", static_cast<unsigned long long>(one.nodes));
  std::printf("Nodes/second: %llu\n", static_cast<unsigned long long>(one.NodesPerSecond()));
  if (threads) {
    std::printf("Threads 1: nodes/CPU-second %llu\n", static_cast<unsigned long long>(one.NodesPerCpuSecond()));
    std::printf("Threads %ld: nodes %llu  nodes/second %llu  nodes/CPU-second %llu\n", threads,
                static_cast<unsigned long long>(many.nodes), static_cast<unsigned long long>(many.NodesPerSecond()),
                static_cast<unsigned long long>(many.NodesPerCpuSecond()));
    std::printf("Nodes/second with %ld threads against one: %.2f\n", threads,
                one.NodesPerSecond() ? double(many.NodesPerSecond()) / double(one.NodesPerSecond()) : 0.0);
  }
  return 0;
}
