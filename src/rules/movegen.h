#pragma once
// Pseudo-legal move generation: moves that obey the pieces' rules but may leave
// the mover's king attacked; MakeMove or the legality tests decide the rest.
#include "rules/position.h"

// A list for every move of one side.
constexpr int MaxSideMoves = 128;

int GenerateAllMoves(int side, MoveSlot* list);
int GenerateCaptures(int side, MoveSlot* list);
int GenerateQuietMoves(int side, MoveSlot* list);

// Moves of one piece on caller-owned arrays, walking the move graph's rays, plus the
// capture of the facing king. Writes at most 18 slots.
int GeneratePieceMovesOnBoard(const BoardArrays& b, PieceId id, MoveSlot* list);

// Whether the move obeys the movement rules in the current global position.
bool IsPseudoLegal(int side, uint32_t slot);

// Whether the move is among the piece's moves and, when asked, keeps the side's king safe.
bool IsPlayerMoveValid(uint32_t slot, BoardArrays& b, int side, bool checkLegality);

// True when every pseudo-legal move of the side leaves its king attacked (mate or stalemate).
bool HasNoLegalMove(int side);
