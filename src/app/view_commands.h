#pragma once
// View keys: F4 with its modifiers and L with its modifiers.

// SHIFT: upside down; CTRL: perspective or orthographic; Z: Chinese or Western faces; plain: full screen.
void ViewKeyF4();
// SHIFT: ambient light + 0.1; CTRL: - 0.1; plain: lighting on or off.
void ViewKeyL();
