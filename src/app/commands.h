#pragma once
// The command layer of the window procedure: keys and mouse.
#include "app/input_state.h"

void HandleKeyDown(int key);
void HandleKeyUp(int key);
void HandleMouseMove(int x, int y);
void HandleLeftButtonDown();
void HandleRightButtonDown();
void HandleMouseWheel(int delta);

