#pragma once
#include <cstddef>
// The game-flow keys: new game, files, demonstrations, the engine and the player, pondering.

void NewGameKey();                 // F2
void FileKeyF3();                  // F3 open, SHIFT+F3 save
// The File menu: open (as F3), a file of the recent list, save (to the game's own file when it
// has one, else asking for a name) and save as (as SHIFT+F3).
void OpenCommand();
void OpenRecentCommand(size_t index);
void SaveCommand(bool chooseName);
void DemonstrationKeyF5();         // F5, CTRL+F5, SHIFT+F5
void EngineKeyK();                 // K move now, SHIFT+K draw offer, CTRL+K exchange sides
void PonderKeyD();                 // D pondering, SHIFT+D stop the ponder think, CTRL+D priority
void DeleteKey();                  // remove the piece under the mouse
// SHIFT / CTRL + UP / DOWN: minimum depth and think time. False when no modifier was held.
bool DepthOrTimeKey(bool up);
void ExchangeSides();              // CTRL+K and the menu item
// CTRL+C / CTRL+V: the display position as FEN to the clipboard, a FEN from it as the new position.
void CopyPositionKey();
void PastePositionKey();
// ESC, the Exit item and the window's close button: quits at once, or, while the game has
// moves no game file holds, asks first.
void QuitGame();
extern const char* const QuitQuestion;
extern const char* const QuitTitle;
