#include "app/commands.h"

#include "app/analysis_mode.h"
#include "app/book_commands.h"
#include "app/camera_keys.h"
#include "app/diagnostic_commands.h"
#include "app/eval_commands.h"
#include "app/game_commands.h"
#include "app/game_flow.h"
#include "app/game_sounds.h"
#include "app/main_window.h"
#include "app/option_commands.h"
#include "app/help_text.h"
#include "app/shell_state.h"
#include "app/speed_test_key.h"
#include "app/view_commands.h"
#include "app/window_views.h"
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
  if (own == HoverOwnPiece) return;
  HoverOwnPiece = own;
  if (own) PlayShellSound(ShellSound::SelectHint);
}

}  // namespace

void HandleKeyDown(int key) {
  NoteKeyDown(key);
  if (key < KeyTab || key > KeyF12) return;
  switch (key) {
    case KeyEscape:
      QuitGame();
      break;
    case KeyShift:
    case KeyControl:
      // They move the camera when released alone; with another key they are its modifier.
      break;
    case KeyHome:
      RestoreStartView();
      break;
    case KeyUp:
    case KeyDownArrow:
      if (DepthOrTimeKey(key == KeyUp)) break;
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
    case 'S':
      ToggleSoundHook();
      DrawFrame();
      break;
    case KeyF2:
      NewGameKey();
      break;
    case KeyF3:
      FileKeyF3();
      break;
    case KeyF5:
      DemonstrationKeyF5();
      break;
    case 'K':
      EngineKeyK();
      break;
    case 'N':
      ToggleAnalysis();
      break;
    case 'D':
      PonderKeyD();
      break;
    case KeyDelete:
      DeleteKey();
      break;
    case KeyRight:
      ReplayCommand();
      break;
    case KeyLeft:
      TakeBackCommand();
      break;
    case KeyF6:
      OptionFileKeyF6();
      break;
    case KeyF7:
      if (Held(KeyShift)) ToggleSidePanel();
      else SwitchView();
      break;
    case KeyF1:
      ShowHelp();
      BackToBoard();
      DrawFrame();
      break;
    case '0':
      BookKey0();
      break;
    case '1':
      BookKey1();
      break;
    case '2':
      BookKey2();
      break;
    case 'E':
      EvalKeyE();
      break;
    case 'G':
      EvalKeyG();
      break;
    case 'T':
      SpeedTestKeyT();
      break;
    case 'C':
      if (Held(KeyControl)) CopyPositionKey();
      else DiagnosticKeyC();
      break;
    case 'F':
      DiagnosticKeyF();
      break;
    case 'V':
      if (Held(KeyControl)) PastePositionKey();
      else DiagnosticKeyV();
      break;
    default:
      OptionKey(key);
      break;
  }
}

void HandleKeyUp(int key) { CameraTap(NoteKeyUp(key)); }

void HandleMouseMove(int x, int y) {
  // While the computer is to move the view and the hover stay as they are.
  if (ComputerToMove()) return;
  MouseX = x;
  MouseY = y;
  DrawFrame();
  UpdateHoverOwnPiece();
}

void HandleLeftButtonDown() {
  if (MainWindow) MainWindow->Surface()->requestActivate();
  if (ComputerToMove()) return;
  if (!Selection.selected) {
    if (HoverValid && HoldsPieceOfSideToMove(HoverSquare)) {
      SelectSquare(HoverSquare);
      PlayShellSound(ShellSound::Ready);
    }
    DrawFrame();
    return;
  }
  // Off the board there is no target: the last valid hover square must not become one.
  Selection.move = ComposeMove(Selection.square, HoverSquare);
  BoardArrays board = DisplayPosition;
  bool legal = HoverValid && Selection.square != HoverSquare &&
               IsPlayerMoveValid(Selection.move, board, DisplayPosition.SideToMove, true);
  if (!legal) {
    if (HoverValid && HoverSquare != Selection.square && HoldsPieceOfSideToMove(HoverSquare)) {
      SelectSquare(HoverSquare);
      PlayShellSound(ShellSound::Ready);
    } else {
      DropSelection();
    }
    DrawFrame();
    return;
  }
  EnterPlayerMove(Selection.move);
}

void HandleRightButtonDown() {
  DropSelection();
  DrawFrame();
}

void HandleMouseWheel(int delta) {
  CameraZoom(delta);
  DrawFrame();
}
