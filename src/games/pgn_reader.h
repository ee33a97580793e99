#pragma once
// Xiangqi PGN: tag pairs, then moves in Chinese notation, WXF or coordinates, with move
// numbers, comments in braces or after a semicolon, variations in parentheses (passed over),
// annotation glyphs and a result; several games to a file; UTF-8 or GBK.
#include <string>
#include <string_view>
#include <vector>

#include "games/game_text.h"

// Reads every game of the file's bytes, checking each move on the board. False with a message
// naming the game, the move number and the text of the first move that cannot be read or
// played; `games` is then empty. The global position is left as it was.
bool ReadPgn(std::string_view bytes, std::vector<GameText>& games, std::string& error);
