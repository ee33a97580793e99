#pragma once
// Moving the one position forward and back. Make operations return false when the
// move was made and true when it was refused (own king left attacked) and undone.
#include "rules/position.h"

// Id of the piece moved by the last make or unmake (move ordering reads it).
extern PieceId MovingPiece;

bool MakeMove(const uint32_t* slot);
inline bool MakeMove(uint32_t slot) { return MakeMove(&slot); }
void UnmakeMove();
void MakeNullMove();
void UnmakeNullMove();

// The same legality test on caller-owned arrays (a copy of the display position),
// for their side to move; the move stays made when it is legal.
bool MakeMoveOnBoard(const uint32_t* slot, BoardArrays& b);
