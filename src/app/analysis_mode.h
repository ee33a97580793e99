#pragma once
// Analysis mode: the chosen engine (the built-in one in-process, or the outside one through its
// own process with go infinite) searches the position shown without end and shows its best
// lines in the side panel. The computer plays neither side meanwhile; the analysis follows
// every change of the position shown (moves, LEFT/RIGHT, the move list) and ends with the
// same key or menu item, a new game, or a side given to the computer. Window thread only.
#include <string>
#include <vector>

struct MoveRecord;

constexpr int MaxAnalysisLines = 5;

bool AnalysisOn();
// The key N and the menu item: starts or ends the analysis.
void ToggleAnalysis();
// Ends the analysis: the engine is stopped and the computer's sides are given back.
void LeaveAnalysis();
// Lines shown at once, 1..MaxAnalysisLines; a running analysis starts again with the new number.
int AnalysisLineCount();
void SetAnalysisLineCount(int lines);
void ChooseAnalysisLinesCommand();

// After every command: analyses the position now shown when it has changed or its think was
// halted; ends the analysis when the computer has taken a side. False when it is off.
bool FollowAnalysis();
// The built-in think searches on the live record: after it has been joined, the game's later
// moves (above a position stepped back to) are put back as they were.
void RestoreAnalysedRecords();
// While that think runs: the game's records as they were before it, for the panel and the
// overlays to read instead of the live ones (nullptr when no such think runs).
const MoveRecord* AnalysedGameRecords();

// What the side panel shows: a heading and one text per line, best first; empty when off.
std::string AnalysisHeading();
std::vector<std::string> AnalysisLineTexts();
// The outside engine's process, 0 when none runs (for the tests).
long long AnalysisProcessId();

extern const char* const AnalysisTitle;
