#pragma once
// Every game file the program reads, by its name: PGN (.pgn), XQF (.xqf) and its own saved
// games (.cnd), each as a list of games; and PGN written out.
#include <string>
#include <vector>

#include "games/game_text.h"

enum class GameFileKind { Pgn, Xqf, Cnd, Unknown };

// By the name's extension, in any case.
GameFileKind GameFileKindOf(const std::string& path);

// Reads every game of the file. False with the reason (naming the game and move when one is
// wrong); the live game is left as it was.
bool ReadGameFile(const std::string& path, std::vector<GameText>& games, std::string& why);

// Writes PGN text to the path; an existing file is replaced only by a complete new one.
bool WriteTextFile(const std::string& path, const std::string& text);
