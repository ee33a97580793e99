#pragma once
// Builds the core's tables in their fixed start-up order. The game runs the steps one
// by one to show each on the window; tools and tests call SetUpCore.
#include <string>

// Constant tables of the rules core (palaces, same-line, line tables, sentinels).
void BuildConstantTables();
// The hash keys; before the evaluation script, whose delta table needs them.
void BuildHashKeys();
// MoveTable and the slider lists, with value changes and line control from the loaded script.
void BuildMoveTablesFromEval();

// Every step, then a new game. False when the evaluation script cannot be read in step.
bool SetUpCore(const std::string& evalScriptPath);
