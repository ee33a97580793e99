#pragma once
// The command layer of the window procedure: keys and mouse.

void HandleKeyDown(int key);
void HandleKeyUp(int key);
void HandleMouseMove(int x, int y);
void HandleLeftButtonDown();
void HandleRightButtonDown();
void HandleMouseWheel(int delta);

// Whether a modifier key (SHIFT, CTRL or a letter) is held.
bool Held(int key);
// Puts the cursor on the centre of the 3D view, after a camera move.
void ParkCursor();
// Gives the keys back to the 3D view after a dialog, also where no window manager does.
void BackToBoard();
