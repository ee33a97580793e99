#pragma once
// The game's text windows beside the board: the think-details dialog and the console window.
#include <string_view>

class ConsoleWindow;

// Shows the think-details dialog again under the main window (after the player closed it);
// the keys stay with the board.
void ShowThinkDetails();

// Opens the console window (created on first use) beside the think-details dialog; it opens
// without taking the keys from the board.
void OpenConsoleWindow();
// The console window while it exists, else null.
ConsoleWindow* Console();

// Console output: standard output as before, and the console window, opened if need be.
// Safe on the think thread: the window gets the text on the window thread, in order.
void WriteConsole(std::string_view text);
// The think's console trace goes through WriteConsole from now on.
void InstallConsoleWindow();
