#pragma once
// The Game menu's commands that no key gives: the player's resignation and the hint.
#include <cstdint>

#include "rules/position.h"

extern const char* const ResignQuestion;  // asked before the player gives up
extern const char* const ResignTitle;

// The player gives the game up: the statement of the resigning side, then the computer stops
// playing. Nothing happens in a demonstration (no player) or when the player says No.
void ResignCommand();

// A short search on the position the player is to move in; its move is drawn as an arrow on
// the board, not played, for as long as that position stands.
void HintCommand();
// The hint's move for the board shown, 0 when there is none for it.
uint32_t HintMoveFor(const BoardArrays& board);
