#pragma once
// The program's working folder: the user's copy of the data files, opened by bare names.
#include <string>

// $XDG_DATA_HOME/jadeboard, else ~/.local/share/jadeboard; empty when neither can be found.
std::string DefaultDataFolder();

// Creates folder when needed, copies into it every file of defaults that it lacks (the user's
// own files are never replaced), and makes it the current directory. Refuses a folder inside
// the defaults, so nothing is ever written there. On failure error says why.
bool PrepareDataFolder(const std::string& folder, const std::string& defaults, std::string& error);
