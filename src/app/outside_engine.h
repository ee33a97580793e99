#pragma once
// The computer's side played by an outside engine (UCI or UCCI) instead of the built-in think.
// Its thinks are started and stopped where the game flow starts and stops its own, and what it
// says reaches the window as the built-in think's notifications do, so the game flow plays
// its moves, draws its reports and ends its games the same way. Window thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "client/engine_dialogue.h"
#include "search/think_report.h"

// The engine's command line ("PROGRAM [ARGS]"); empty: the built-in engine. A change ends
// the running engine.
void ChooseOutsideEngine(const std::string& commandLine);
const std::string& OutsideEngineCommand();
bool OutsideEngineChosen();

// A side's own engine, for a game of two engines (the demonstration): a command line, "" for
// the built-in engine, or none to follow the chosen engine. Kept for the run only.
void ChooseSideEngine(int side, std::optional<std::string> commandLine);
const std::optional<std::string>& SideEngineChoice(int side);
// The outside engine that plays `side` ("" when the built-in engine does).
std::string OutsideEngineFor(int side);
bool OutsideEnginePlays(int side);

// A think for the side to move on the live position, whose notifications carry `serial`.
void StartOutsideThink(uint32_t serial);
// Whether the engine of `side` runs and offers pondering (its Ponder option).
bool OutsideEngineOffersPonder(int side);
// A ponder think (go ponder) on the game after the engine's expected `reply`, whose
// notifications carry `serial`. The live position stays the game's.
void StartOutsidePonder(uint32_t serial, MoveSlot reply);
// The engine is pondering on exactly `move`, and a ponderhit would make that think its own.
bool OutsidePondersOn(MoveSlot move);
// After the pondered move has been entered: ponderhit; the running think's answer is played.
void OutsidePonderHit();
// The running think answers now; its move still reaches the window.
void StopOutsideThink();
// The running think's answer belongs to a game that is about to change: it is stopped and its
// answer is never played.
void DropOutsideThink();
// A think has been sent and its answer is still due.
bool OutsideThinking();
// Ends the engines' processes (the game ended, another engine, the window closes).
void EndOutsideEngine();
// The engine's last move came with UCCI's draw: it takes a draw the player offers.
bool OutsideEngineAgreesToDraw();
// The process id of the running engine (the chosen one first), 0 when there is none; and of
// the one playing `side`.
int64_t OutsideEngineProcessId();
int64_t OutsideEngineProcessIdFor(int side);

// One engine report as this program's think report: scores in the engine's unit from the side
// to move, and the line only as far as its moves are legal from `board`.
ThinkReport ThinkReportOf(const EngineReport& report, const BoardArrays& board);
