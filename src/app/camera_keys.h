#pragma once
// The camera's keys: SHIFT or CTRL tapped alone, and the way back to the starting view.

// SHIFT (KeyShift) pans the hovered point to the view centre; CTRL (KeyControl) turns the camera
// toward it. Either parks the cursor at the centre and draws a frame.
void CameraTap(int modifier);
// The camera as the game started: eye, direction and field of view.
void RestoreStartView();
