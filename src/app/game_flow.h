#pragma once
// The referee between the player and the engine: the think thread, pondering, the player's
// move, the engine's move and the end of a game. Everything here runs on the window thread.
#include <cstdint>
#include <functional>

#include "rules/types.h"
#include "search/think_report.h"

// The engine's predicted reply stands on the live position for pondering.
extern uint8_t PonderMovePlayed;
extern MoveSlot PonderMove;
// The score of the engine's last move, from its side (the draw offer reads it).
extern int32_t LastEngineScore;
// ThinkProgress notifications handled, for the diagnostics.
extern uint32_t ThinkProgressCount;

// What a think posts to the window: the notification and a copy of the report it carried.
struct ThinkEvent {
  ThinkReport report;
  uint32_t serial;  // which think posted it; reports of an abandoned think are dropped
};
// Posted once the think thread has returned, after anything it posted before.
constexpr int ThinkEnded = 100;

// Installs the think notifier and the record's seams. Start-up calls it before any think.
void InstallGameFlow();

bool ThinkThreadExists();
// Starts ThinkThreadProc on its own thread. With `allot`, the computer's think time comes
// from the game clock of the display side to move.
void StartThinkThread(bool configuredPriority, bool allot = true);
// The running think has published a move that a stop would play.
bool ThinkHasMove();
// Thinks started since the program began, for the diagnostics.
uint32_t ThinksStarted();
// Stops a running think and waits for its thread. A report it has posted is still handled.
void StopThinkThread();
// Takes the pondered reply back off the live position when it stands there.
void CancelPonderMove();
// Before any change of the game: stops the think, drops whatever it posted and takes the
// pondered reply back.
void HaltTheEngine();

// After a command that halted the engine: the computer thinks when it is to move; otherwise
// the engine ponders when asked to and the game is at the end of its record.
void ResumeGame();
// Runs a key, click or menu command, then sees that the game goes on: when the computer is to
// move and no think of its own will report, one starts; when the command halted a ponder
// think, pondering resumes. So no command can leave the game stalled, however it ended.
void KeepGameGoing(const std::function<void()>& command);
// A search about to run on the window thread (G, T) posts its reports as the newest think.
void AdoptWindowThreadThink();

// The window procedure's handler of the think's notifications.
void OnThinkMessage(int message, int lParam, const ThinkEvent& event);

// The player's click with a piece selected on a legal target (validated on DisplayPosition).
void EnterPlayerMove(MoveSlot move);

// Whether the computer plays the side to move on the display.
bool ComputerToMove();
// The player's replay and take-back of two plies (RIGHT, LEFT).
void ReplayCommand();
void TakeBackCommand();
