#pragma once
// What the keyboard holds as the commands see it, and the keyboard's way back to the board.
#include <cstdint>

// One byte per virtual key, 1 while the key is held; letter keys serve as modifiers too.
extern uint8_t KeyDown[256];

// Whether a modifier key (SHIFT, CTRL or a letter) is held.
bool Held(int key);

// A key went down. Another key pressed while SHIFT or CTRL is held makes that modifier part of
// a shortcut, no longer a tap of its own.
void NoteKeyDown(int key);
// A key went up. Returns KeyShift or KeyControl when that modifier was pressed and released with
// no other key between, 0 otherwise.
int NoteKeyUp(int key);
// SHIFT and CTRL as a key event of another key carried them: the real keys, even when their own
// release went to a box.
void NoteModifiers(bool shift, bool control);
// The board has the keyboard again after a box, a dialog or a menu: SHIFT and CTRL are as the
// keyboard has them now, and every other key was released while the keyboard was away.
void ReadHeldKeysAfresh(bool shift, bool control);

// Gives the keys back to the 3D view after a dialog, also where no window manager does.
void BackToBoard();
// Puts the cursor on the centre of the 3D view, after a camera move.
void ParkCursor();
