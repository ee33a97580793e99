#pragma once
// Moves as people and other programs write them: Chinese notation (炮二平五, 马８进７, 前马退六,
// traditional characters too), WXF (C2.5, H8+7, +R.3, R+.3) and coordinates (h2e2, H2-E2).
#include <string>
#include <string_view>

#include "rules/position.h"

// The one legal move of the global position's side to move that the text names; 0 when the
// text names no legal move or several.
MoveSlot ReadMoveText(std::string_view text);

// The legal moves of the global position's side to move; at most MaxSideMoves.
int GenerateLegalMoves(MoveSlot* list);
