#pragma once
// The Engines menu: outside engines added by their program and arguments, removed, and chosen
// to play the computer's side; the list and the choice are kept in the data folder.
#include <string>

#include "client/engine_list.h"

// Start-up: the chosen engine of the data folder's list plays the computer's side. A missing
// or damaged list leaves the built-in engine.
void LoadEngineChoice();
// The list as the file holds it (a damaged file reads as the built-in engine only).
EngineList LoadEngineList();

// The menu's commands. Each halts the engine before the choice changes.
void AddEngineCommand();
void RemoveEngineCommand();
void ChooseEngineCommand();
// A side's own engine for a game of two engines (the F5 demonstration), for this run.
void ChooseSideEngineCommand(int side);

// Titles of the menu's dialogs.
extern const char* const AddEngineTitle;       // the program's file dialog
extern const char* const EngineArgsTitle;      // the line of arguments
extern const char* const RemoveEngineTitle;
extern const char* const ChooseEngineTitle;
extern const char* const BuiltInEngineName;
extern const char* const SideEngineTitle;
extern const char* const FollowChosenEngine;  // the side plays with the engine chosen for the computer
