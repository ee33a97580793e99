#pragma once
// Window-side state of the game shell read by the commands and the drawing.
#include <cstdint>

#include "app/input_state.h"
#include "rules/types.h"

// The piece the player has picked up, and the move being made with it.
struct PlayerSelection {
  Square square = 0;
  bool selected = false;
  MoveSlot move = 0;
};
extern PlayerSelection Selection;
void SelectSquare(Square square);
void DropSelection();

// 1 while the square under the mouse holds a piece of the display side to move.
extern uint8_t HoverOwnPiece;

// The cursor's last position in the view, kept even while the computer is to move (when the
// view and the hover do not follow it), for commands that act on the point under the mouse.
// -1 until the first mouse move.
extern int32_t PointerX;
extern int32_t PointerY;
