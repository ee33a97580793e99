#pragma once
// The game clock: each side's remaining time, charged as it moves, and the think time the
// computer is allotted from it. Times in ms.
#include <cstdint>

struct TimeManager;

struct GameClockState {
  int32_t InitTime = 120000;
  int32_t IncTime = 2000;
  int32_t remaining[2] = {120000, 120000};  // index = side (1 Red, 0 Black)
  int64_t clockStart = 0;
  int32_t lastUsed = 0;
  // Whether the side to move's time runs now. While it does not, heldMs is what that side had
  // used of its turn when the clock was held.
  bool running = false;
  int32_t heldMs = 0;
  // The game has ended: no clock runs, and no move charges one, until the game goes on.
  bool over = false;
  int holds = 0;            // boxes open over the clock
  bool heldByBox = false;   // the first of them stopped the running clock
};
extern GameClockState GameClock;

void SetTimeControl(int32_t initTime, int32_t incTime);
// Both sides get InitTime again and the side to move's clock runs from now.
void ResetClock();
// The side to move starts thinking now. Nothing while the game is over.
void StartClock();
// Charges the side with the time since StartClock (less the increment); returns the time used.
// A game that is over charges nothing.
int32_t StopClock(int side);

// The game has ended (mate, a draw, a resignation, an engine's fault): neither clock runs.
void EndGameClock();
// The game goes on after its end (a take-back, a replay, a loaded or pasted game): the side to
// move's clock runs again from now.
void ResumeGameClock();
// A box the player must answer is up: while `player` is to move, their clock stops until the
// last box closes; then it runs on from where it stood. Calls nest.
void HoldClock(bool player);
void ReleaseClock();

bool ClockRunning();
// Since EndGameClock, until the game goes on.
bool GameHasEnded();
// What the side to move has used of its turn so far.
int32_t ClockUsedMs();

// The computer's think time from its clock. `soft` is the time table's budget (TimeLimit); `hard`
// is the budget times the hard factor, both held to what the clock can spare: what lies above
// a reserve of a dozen increments plus one increment, less the time a move takes to reach the
// board. A clock at its reserve spends its increment and no more, so the computer never
// overruns a clock with an increment.
struct WindowThinkTime {
  int32_t soft = 0;
  int32_t hard = 0;
};
WindowThinkTime PlanWindowThinkTime(int32_t remainingMs, int32_t incrementMs, const TimeManager& manager);
// The side's plan with the loaded time table.
WindowThinkTime ClockAllotment(int side);
// Sets TimeLimit and the hard limit of the next think for the side to move.
void AllotThinkTime(int side);
