#pragma once
// The move a protocol think answers with. The think's own choice comes first; whatever takes
// its place honours the same banned moves (banmoves, and the moves searchmoves leaves out)
// and is never a move chosen without a look at the position.
#include <cstdint>

#include "rules/movegen.h"

// Legal in the live position and not banned by SearchLimits, unless every legal move is
// banned (the search then drops the bans, and so does this).
bool IsAllowedRootMove(uint32_t move);

// One of the book's moves for the live position that is allowed, chosen at random; 0 when
// the book has none. The protocols' book lookup.
MoveSlot AllowedBookMove();

// The think's published move when it is allowed; else the hash table's move, the book's
// move, or the best allowed move after a one-ply look with quiescence, in that order.
// 0 only when there is no legal move.
MoveSlot ChooseAnswerMove(MoveSlot published);
