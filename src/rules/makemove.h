#pragma once
// Moving the one position forward and back. Make operations return false when the
// move was made and true when it was refused (own king left attacked) and undone.
#include "rules/position.h"

// Id of the piece moved by the last make or unmake (move ordering reads it).
extern constinit thread_local PieceId MovingPiece;  // each search thread its own

// Key of the position after piece p moves from one point to another, taking c (32: nothing).
// The per-piece keys (64 KB) stay in cache where the 25 MB delta table would not.
inline ZobristKey KeyAfterMove(int p, int c, int from, int to, ZobristKey key) {
  key ^= PieceIdKeys[(p << 8) | from] ^ PieceIdKeys[(p << 8) | to] ^ SideKey;
  return c == NoPiece ? key : key ^ PieceIdKeys[(c << 8) | to];
}
// The key MakeMove will give the position after the move (the search warms the hash slot
// with it while MakeMove tests the move).
inline ZobristKey KeyAfterMove(uint32_t m) {
  const int from = MoveFrom(m), to = MoveTo(m);
  return KeyAfterMove(ThisPosition().Board[from], ThisPosition().Board[to], from, to, ThisPosition().CurrentRecord->key);
}

bool MakeMove(const uint32_t* slot);
inline bool MakeMove(uint32_t slot) { return MakeMove(&slot); }
void UnmakeMove();
void MakeNullMove();
void UnmakeNullMove();

// The same legality test on caller-owned arrays (a copy of the display position),
// for their side to move; the move stays made when it is legal.
bool MakeMoveOnBoard(const uint32_t* slot, BoardArrays& b);
