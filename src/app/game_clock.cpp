#include "app/game_clock.h"

#include <algorithm>
#include <limits>

#include "engine/protocol_time.h"
#include "search/search.h"
#include "search/think_options.h"
#include "search/time_manager.h"

GameClockState GameClock;

namespace {

int32_t ToMs(int64_t ms) {
  return int32_t(std::clamp<int64_t>(ms, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t RunningMs() { return ToMs(std::max<int64_t>(0, ThinkClockMs() - GameClock.clockStart)); }

}  // namespace

void SetTimeControl(int32_t initTime, int32_t incTime) {
  GameClock.InitTime = initTime;
  GameClock.IncTime = incTime;
  ResetClock();
}

void ResetClock() {
  GameClock.remaining[0] = GameClock.remaining[1] = GameClock.InitTime;
  GameClock.over = false;
  StartClock();
}

void StartClock() {
  if (GameClock.over) return;
  GameClock.clockStart = ThinkClockMs();
  GameClock.heldMs = 0;
  // Started under a box, it runs once the box has gone.
  GameClock.running = !GameClock.heldByBox;
}

int32_t StopClock(int side) {
  if (GameClock.over) return GameClock.lastUsed = 0;
  const int32_t used = GameClock.running ? RunningMs() : std::max(GameClock.heldMs, 0);
  GameClock.lastUsed = used;
  // Wide arithmetic: a long game with a large increment must not wrap the clock.
  GameClock.remaining[side & 1] = ToMs(int64_t(GameClock.remaining[side & 1]) + GameClock.IncTime - used);
  // The other side's time runs from here, so neither is charged with the other's thinking.
  if (GameClock.running) GameClock.clockStart += used;
  GameClock.heldMs = 0;
  return GameClock.lastUsed;
}

void EndGameClock() {
  if (GameClock.running) GameClock.heldMs = RunningMs();
  GameClock.running = false;
  GameClock.heldByBox = false;
  GameClock.over = true;
}

void ResumeGameClock() {
  GameClock.over = false;
  StartClock();
}

void HoldClock(bool player) {
  if (GameClock.holds++ > 0) return;
  if (!player || !GameClock.running) return;
  GameClock.heldMs = RunningMs();
  GameClock.running = false;
  GameClock.heldByBox = true;
}

void ReleaseClock() {
  if (GameClock.holds == 0 || --GameClock.holds > 0) return;
  if (!GameClock.heldByBox) return;
  GameClock.heldByBox = false;
  if (GameClock.over) return;
  // On from where it stood: the time the box was up is nobody's.
  GameClock.clockStart = ThinkClockMs() - GameClock.heldMs;
  GameClock.running = true;
}

bool ClockRunning() { return GameClock.running; }

bool GameHasEnded() { return GameClock.over; }

int32_t ClockUsedMs() { return GameClock.running ? RunningMs() : GameClock.heldMs; }

WindowThinkTime PlanWindowThinkTime(int32_t remainingMs, int32_t incrementMs, const TimeManager& manager) {
  WindowThinkTime plan;
  plan.soft = manager.Budget(remainingMs, incrementMs);
  const int64_t tableHard = manager.HardDeadline(0, plan.soft);
  // As the protocol front end keeps it: a dozen increments stay on the clock (none without an
  // increment), and every move leaves room for its answer to reach the board.
  ClockInput clock;
  clock.remaining = remainingMs;
  clock.increment = std::max(incrementMs, 0);
  const int64_t spare = std::max<int64_t>(int64_t(remainingMs) - ClockReserve(clock), 0);
  const int64_t cap = std::max<int64_t>(spare + clock.increment - MoveOverheadMs, 1);
  plan.hard = ToMs(std::clamp<int64_t>(tableHard, 1, cap));
  plan.soft = std::clamp(plan.soft, 1, plan.hard);
  return plan;
}

WindowThinkTime ClockAllotment(int side) {
  return PlanWindowThinkTime(GameClock.remaining[side & 1], GameClock.IncTime, Timing);
}

void AllotThinkTime(int side) {
  const WindowThinkTime plan = ClockAllotment(side);
  ThinkOpt.TimeLimit = plan.soft;
  SearchLimits.hardLimitMs = plan.hard;
}
