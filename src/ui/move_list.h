#pragma once
// The game's moves as the side panel lists them: each named on the board it was played on.
#include <string>
#include <vector>

#include "rules/position.h"

// Texts of records 0 .. count - 1, in the players' notation (MoveToNative) or in coordinates. `current` is the
// board after `ply` of them (ply <= count): the earlier boards are found by taking the moves
// back on a copy, the later ones by playing them on. A move that does not fit its board reads "?".
std::vector<std::string> GameMoveTexts(const BoardArrays& current, const MoveRecord* records, int ply, int count,
                                       bool chinese);
