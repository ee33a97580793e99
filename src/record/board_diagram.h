#pragma once
// The text diagram of a board appended to "chess.txt" after game moves.
#include <string>

#include "rules/position.h"

// The diagram with the step number (GamePly) and the key of the current record.
// Orientation 0 lists Red's back row first, 1 Black's.
std::string BoardDiagram(const BoardArrays& board, int orientation);
// Appends it to the file; false when the file cannot be opened or written.
bool AppendBoardDiagram(const std::string& path, const BoardArrays& board, int orientation);
