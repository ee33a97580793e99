#pragma once
// One game of the engine against itself, refereed the way the window referees a game against
// the player: one side is "the computer" and ponders on the other side's expected reply, the
// other side is "the player", whose moves come from a think of their own. Every move is checked
// with the rules core and the finished record is replayed through a saved-game image.
#include <cstdint>
#include <random>
#include <string>

enum class GameEnd { Mate, Resignation, Repetition, PerpetualCheck, NoProgress, PlyLimit, Fault };
constexpr int GameEndCount = 7;
const char* GameEndName(GameEnd end);

struct SelfPlaySettings {
  int timeMs = 100;  // per move; with depth > 0 only a safety limit
  int depth = 0;     // a fixed depth for every think instead of the clock
  int maxRandomPlies = 2;  // random legal moves that open a game
};

struct SelfPlayGame {
  GameEnd end = GameEnd::Fault;
  int winner = -1;  // Red, Black, or -1 for a draw
  int plies = 0;
  int computerSide = 0;  // the side that ponders
  int randomPlies = 0;
  int bookMoves = 0;
  int ponderHits = 0;         // the pondered think went on as the computer's own
  int ponderHitsEnded = 0;    // of those, the think had already ended
  int ponderMisses = 0;
  std::string fault;  // what went wrong when end is Fault
};

// Ready once per process: the engine's tables (EnsureEngineReady), the seams and a silent console.
void PrepareSelfPlay();
// Plays one game from the start position; `computerSide` ponders. Leaves no think running.
SelfPlayGame PlaySelfPlayGame(const SelfPlaySettings& settings, int computerSide, std::mt19937& random);
// Milliseconds on the think clock when the last move (or game start) was entered, for a watchdog.
int64_t LastSelfPlayProgressMs();
