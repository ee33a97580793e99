/*
 * Runs the selfplay command. It reads flag and value pairs, then plays the requested number of
 * games, switching the computer's side each game and giving each game its own seeded generator. It
 * prints one line per game and then a summary, and returns 2 on a usage or value error, 1 if any
 * game ended in a fault, and 0 otherwise. A detached watchdog thread ends the whole process with
 * status 3 when no progress has been recorded for too long.
 */
#include "engine/selfplay_command.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "engine/commands.h"
#include "engine/selfplay_game.h"
#include "rules/types.h"
#include "search/search.h"
#include "search/think_options.h"

namespace {

int SelfPlayUsage() {
  std::fprintf(stderr,
               "usage: jadeboard-engine selfplay --games N [--time MS | --depth D] [--seed S] [--watchdog SECONDS]\n");
  return 2;
}

// A think that never ends, or a referee stuck in a loop, ends the run: nothing else would.
void StartWatchdog(int64_t limitMs) {
  // Every 250 ms the thread compares the think clock with the last recorded progress. std::_Exit
  // ends the process at once without running destructors or atexit handlers, so a stuck game
  // thread cannot hold the exit back.
  std::thread([limitMs] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      const int64_t quiet = ThinkClockMs() - LastSelfPlayProgressMs();
      if (quiet > limitMs) {
        std::printf("selfplay: HANG, no move for %lld ms\n", static_cast<long long>(quiet));
        std::fflush(stdout);
        std::_Exit(3);
      }
    }
  }).detach();
}

const char* Outcome(const SelfPlayGame& g) {
  if (g.end == GameEnd::Fault) return "fault";
  if (g.winner == Red) return "Red wins";
  if (g.winner == Black) return "Black wins";
  return "drawn";
}

}  // namespace

int RunSelfPlay(const std::vector<std::string>& args) {
  long games = 0, timeMs = 100, depth = 0, seed = 1, watchdogSeconds = 0;
  bool timeGiven = false;
  // Arguments are read two at a time, so a flag with no value after it is a usage error.
  for (size_t i = 0; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return SelfPlayUsage();
    const std::string& flag = args[i];
    const std::string& value = args[i + 1];
    bool ok = false;
    if (flag == "--games") ok = ParseNumber(value, 1, 1000000, games);
    else if (flag == "--time") ok = timeGiven = ParseNumber(value, 1, 600000, timeMs);
    else if (flag == "--depth") ok = ParseNumber(value, 1, MaxThinkDepth, depth);
    else if (flag == "--seed") ok = ParseNumber(value, 0, 999999999, seed);
    else if (flag == "--watchdog") ok = ParseNumber(value, 1, 86400, watchdogSeconds);
    else return SelfPlayUsage();
    if (!ok) {
      std::fprintf(stderr, "error: bad value \"%s\" for %s\n", value.c_str(), flag.c_str());
      return 2;
    }
  }
  // games stays 0 only when --games is absent, because a parsed value is at least 1. Giving both
  // --time and --depth is refused.
  if (games == 0 || (timeGiven && depth > 0)) return SelfPlayUsage();
  if (!EnsureEngineReady()) return 2;

  SelfPlaySettings settings;
  settings.timeMs = int(timeMs);
  settings.depth = int(depth);
  PrepareSelfPlay();
  // Generous for a sanitizer build on a busy machine, far below forever.
  const int64_t limitMs = watchdogSeconds > 0 ? watchdogSeconds * 1000 : depth > 0 ? 600000 : 60000 + 50 * timeMs;
  StartWatchdog(limitMs);

  int byEnd[GameEndCount] = {};
  int wins[2] = {}, draws = 0;
  long plies = 0, hits = 0, hitsEnded = 0, misses = 0, bookMoves = 0;
  for (long n = 0; n < games; ++n) {
    // The seed comes from the run seed and the game index, cut to 32 bits, so each game draws from
    // its own sequence.
    std::mt19937 random(uint32_t(seed * 1000003 + n));
    // Even-numbered games give the computer Red and odd ones give it Black.
    const int computerSide = n % 2 == 0 ? Red : Black;
    const int64_t start = ThinkClockMs();
    const SelfPlayGame g = PlaySelfPlayGame(settings, computerSide, random);
    ++byEnd[int(g.end)];
    // A faulted game counts toward neither wins nor draws. A negative winner means a draw, and any
    // other winner is used as an index into wins.
    if (g.end != GameEnd::Fault) (g.winner < 0 ? draws : wins[g.winner]) += 1;
    plies += g.plies;
    hits += g.ponderHits;
    hitsEnded += g.ponderHitsEnded;
    misses += g.ponderMisses;
    bookMoves += g.bookMoves;
    std::printf("game %ld: %d plies, %s by %s; %s ponders; %d random, %d book moves; ponder hits %d (%d after the "
                "think ended), misses %d; %.1f s%s%s\n",
                n + 1, g.plies, Outcome(g), GameEndName(g.end), g.computerSide == Red ? "Red" : "Black",
                g.randomPlies, g.bookMoves, g.ponderHits, g.ponderHitsEnded, g.ponderMisses,
                double(ThinkClockMs() - start) / 1000, g.fault.empty() ? "" : ": ", g.fault.c_str());
    std::fflush(stdout);
  }
  const int faults = byEnd[int(GameEnd::Fault)];
  std::printf("selfplay: %ld games, %ld plies; Red %d, Black %d, drawn %d;", games, plies, wins[Red], wins[Black],
              draws);
  // Each end kind is printed with its count, with commas between them and a semicolon after the
  // last.
  for (int e = 0; e < GameEndCount; ++e) std::printf(" %s %d%s", GameEndName(GameEnd(e)), byEnd[e], e + 1 < GameEndCount ? "," : ";");
  std::printf(" book moves %ld, ponder hits %ld (%ld after the think ended), misses %ld; %s\n", bookMoves, hits,
              hitsEnded, misses, faults ? "FAILED" : "no fault");
  return faults ? 1 : 0;
}
