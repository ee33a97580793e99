#pragma once
// Small desktop services: the cursor, the web browser and the default applications.
#include <functional>
#include <string>

// Moves the mouse cursor to a point of the screen (logical coordinates).
void SetCursorScreenPos(int x, int y);
// Opens an address in the user's browser; false when nothing could open it.
bool OpenUrl(const std::string& url);
// Opens a local file or folder in the desktop's default application for it.
bool OpenPath(const std::string& path);

// Test seam: what opens addresses (isUrl) and files; returns the previous opener.
using DesktopOpener = std::function<bool(const std::string& target, bool isUrl)>;
DesktopOpener SetDesktopOpener(DesktopOpener opener);
