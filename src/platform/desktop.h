#pragma once
// Small desktop services: the cursor and the web browser.
#include <string>

// Moves the mouse cursor to a point of the screen (logical coordinates).
void SetCursorScreenPos(int x, int y);
// Opens an address in the user's browser; false when nothing could open it.
bool OpenUrl(const std::string& url);
