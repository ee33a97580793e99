#pragma once
// The game file the player works on and the recently opened or saved game files, kept in the
// data folder (the current directory) in RecentGamesFileName.
#include <string>
#include <vector>

class MainFrame;

extern const char* const RecentGamesFileName;
// The file that Save writes to: the game file the game came from or was last saved to; empty
// when the game has none (a new game, a pasted position, a file only a position or an
// opened-only format holds).
extern std::string CurrentGameFile;

// The list as the file holds it now; a missing or damaged file gives an empty list.
std::vector<std::string> RecentGames();
// A game file was opened or saved under `path`: it heads the list, and it becomes the
// current file when the game can be saved back to it whole; `otherGames` (a file of several
// games) keeps Save from writing one game over the others.
void NoteGameFile(const std::string& path, bool otherGames = false);
// Adds the recent-files submenu to the File menu, before its last item; it is filled anew each
// time it opens, and its items give CommandRecentGame + index.
void AttachRecentGamesMenu(MainFrame* frame);
