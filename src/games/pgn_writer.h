#pragma once
// PGN as xiangqi programs exchange it: UTF-8, the usual tags, moves in Chinese notation
// (Black's digits full width), comments in braces.
#include <string>

#include "games/game_text.h"

// The Chinese notation of a move in the global position, as PGN writes it: Red's numbers in
// Chinese numerals, Black's in full-width digits, the common characters for Black's knight,
// rook and cannon.
std::string PgnMoveText(uint32_t slot);

// The game as PGN text. Its tags come first in the usual order (Game, Event, Site, Date, Round,
// Red, Black, Result), then the others (Format is left out: the moves are Chinese), then FEN when it does not start from the opening.
// The global position is left as it was.
std::string WritePgn(const GameText& game);
