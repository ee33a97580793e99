#pragma once
// XQF: the binary game files of many older collections. A 1024-byte header (version, keys,
// the 32 pieces' points, result, names in GBK), then the move tree: four bytes a move (from,
// to, flags, spare) with an optional comment. From version 11 on the pieces and the tree are
// encrypted with keys from the header. Only the main line is read; variations are passed over.
#include <string>
#include <string_view>

#include "games/game_text.h"

// Reads the game of an XQF file, checking every move of its main line on the board. False
// with a message naming the move that cannot be played, or what is wrong with the file.
// The global position is left as it was.
bool ReadXqf(std::string_view bytes, GameText& game, std::string& error);
