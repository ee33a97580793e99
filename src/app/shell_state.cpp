#include "app/shell_state.h"

PlayerSelection Selection;
uint8_t HoverOwnPiece = 0;
int32_t PointerX = -1;  // no mouse move seen yet
int32_t PointerY = -1;

void SelectSquare(Square square) {
  Selection.square = square;
  Selection.selected = true;
  Selection.move = square;  // from-square in the low byte
}

void DropSelection() {
  Selection.selected = false;
  Selection.move = 0;
}
