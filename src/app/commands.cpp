#include "app/commands.h"

#include "app/main_window.h"
#include "app/shell_state.h"
#include "app/view_commands.h"
#include "platform/desktop.h"
#include "platform/gl_surface.h"
#include "platform/main_frame.h"
#include "platform/virtual_keys.h"
#include "render/camera.h"
#include "render/scene.h"
#include "render/view_state.h"
#include "rules/movegen.h"
#include "rules/position.h"

namespace {

bool HoldsPieceOfSideToMove(Square square) {
  PieceId id = DisplayPosition.Board[square];
  return id < NoPiece && ColourOf(id) == DisplayPosition.SideToMove;
}

void UpdateHoverOwnPiece() {
  uint8_t own = HoverValid && HoldsPieceOfSideToMove(HoverSquare) ? 1 : 0;
  // The select-hint sound joins here, played when this becomes 1.
  HoverOwnPiece = own;
}

}  // namespace

bool Held(int key) { return KeyDown[key & 0xFF] != 0; }

void ParkCursor() { SetCursorScreenPos(CursorCentreX, CursorCentreY); }

void HandleKeyDown(int key) {
  KeyDown[key & 0xFF] = 1;
  if (key < KeyTab || key > KeyF12) return;
  switch (key) {
    case KeyEscape:
      DestroyMainWindow();
      break;
    case KeyShift:
      CameraPanToHover();
      ParkCursor();
      DrawFrame();
      break;
    case KeyControl:
      CameraAimAtHover();
      ParkCursor();
      DrawFrame();
      break;
    case KeyUp:
    case KeyDownArrow:
      // SHIFT changes the minimum search depth and CTRL the think time; both join with the engine.
      if (Held(KeyShift) || Held(KeyControl)) break;
      if (key == KeyUp)
        CameraHeightUp();
      else
        CameraHeightDown();
      DrawFrame();
      break;
    case KeyF4:
      ViewKeyF4();
      break;
    case 'L':
      ViewKeyL();
      break;
    default:
      break;
  }
}

void HandleKeyUp(int key) { KeyDown[key & 0xFF] = 0; }

void HandleMouseMove(int x, int y) {
  MouseX = x;
  MouseY = y;
  DrawFrame();
  UpdateHoverOwnPiece();
}

void HandleLeftButtonDown() {
  if (MainWindow) MainWindow->Surface()->requestActivate();
  if (!Selection.selected) {
    if (HoverValid && HoldsPieceOfSideToMove(HoverSquare)) SelectSquare(HoverSquare);
    DrawFrame();
    return;
  }
  // Off the board there is no target: the last valid hover square must not become one.
  Selection.move = ComposeMove(Selection.square, HoverSquare);
  BoardArrays board = DisplayPosition;
  bool legal = HoverValid && Selection.square != HoverSquare &&
               IsPlayerMoveValid(Selection.move, board, DisplayPosition.SideToMove, true);
  if (!legal) {
    if (HoverValid && HoverSquare != Selection.square && HoldsPieceOfSideToMove(HoverSquare))
      SelectSquare(HoverSquare);
    else
      DropSelection();
  }
  // A legal target is entered into the game by the game flow, which joins here.
  DrawFrame();
}

void HandleRightButtonDown() {
  DropSelection();
  DrawFrame();
}

void HandleMouseWheel(int delta) {
  CameraZoom(delta);
  DrawFrame();
}
