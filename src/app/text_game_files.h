#pragma once
// PGN and XQF games in the window, and positions as FEN on the clipboard. The callers have
// halted the engine (the readers work on the live position).
#include <cstddef>
#include <cstdint>
#include <string>

// A .pgn or .xqf name that is not a saved game (".cnd" anywhere wins, as it does for saving).
bool IsTextGameFileName(const std::string& path);
bool IsPgnFileName(const std::string& path);

// Opens a PGN or XQF file, letting the player choose one game when it holds several; the game
// stands after its last move. False when it was not opened (a refused file says why in a box).
// `gamesInFile`, when given, gets how many games the file holds.
bool OpenTextGameFile(const std::string& path, size_t* gamesInFile = nullptr);

// Saves the game as PGN, asking before replacing a file; false when not saved (a failure says
// so in a box).
bool SavePgnFile(const std::string& path, const uint8_t (&computerPlays)[2], bool askToReplace = true);

// The display position as FEN on the clipboard.
void CopyPositionToClipboard();
// Sets up the FEN on the clipboard as a new position; a text that is not one is refused in a
// box and the game stays. True when set up.
bool PastePositionFromClipboard();
