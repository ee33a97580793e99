#include "rules/makemove.h"

#include "rules/attack.h"
#include "rules/move_tables.h"

constinit thread_local PieceId MovingPiece{};

namespace {

inline void ToggleBits(BoardArrays& b, int sq) {
  b.RowBits[RowOf(sq)] ^= RowBitOfSquare[sq];
  b.FileBits[FileOf(sq)] ^= FileBitOfSquare[sq];
}

// Steps 1 to 3 of a make, and their undo; shared by the global and the on-board versions.
inline void MovePieces(BoardArrays& b, int from, int to, int p, int c) {
  b.PieceSquare[p] = Square(to);
  if (c == NoPiece) ToggleBits(b, to);
  else b.PieceSquare[c] = 0;
  ToggleBits(b, from);
  b.Board[to] = uint8_t(p);
  b.Board[from] = NoPiece;
}

inline void UnmovePieces(BoardArrays& b, int from, int to, int p, int c) {
  b.Board[from] = uint8_t(p);
  b.Board[to] = uint8_t(c);
  b.PieceSquare[p] = Square(from);
  ToggleBits(b, from);
  if (c == NoPiece) ToggleBits(b, to);
  else b.PieceSquare[c] = Square(to);
}

}  // namespace

bool MakeMove(const uint32_t* slot) {
  const uint32_t m = *slot;
  const int from = MoveFrom(m), to = MoveTo(m);
  const int p = ThisPosition().Board[from], c = ThisPosition().Board[to];
  const int mover = ThisPosition().SideToMove;
  MovingPiece = PieceId(p);
  MovePieces(ThisPosition(), from, to, p, c);
  if (IsAttackingKing(mover ^ 1)) {
    UnmovePieces(ThisPosition(), from, to, p, c);
    return true;
  }

  MoveRecord* r = ThisPosition().CurrentRecord;
  MoveRecord* next = r + 1;
  next->key = KeyAfterMove(p, c, from, to, r->key);
  const int32_t placement = PieceSquareValue[(p << 8) | to] - PieceSquareValue[(p << 8) | from];
  if (c == NoPiece) {
    next->value = -(r->value + placement);
    r->lastIrreversible = r[-1].lastIrreversible;
  } else {
    next->value = -(r->value + placement + PieceSquareValue[(c << 8) | to]);
    r->lastIrreversible = r;
  }
  r->givesCheck = IsAttackingKing(mover);
  r->move = m;
  r->captured = uint8_t(c);
  ThisPosition().SideToMove ^= 1;
  ThisPosition().CurrentRecord = next;
  return false;
}

void UnmakeMove() {
  MoveRecord* r = --ThisPosition().CurrentRecord;
  ThisPosition().SideToMove ^= 1;
  const int from = MoveFrom(r->move), to = MoveTo(r->move), c = r->captured;
  const int p = ThisPosition().Board[to];
  MovingPiece = PieceId(p);
  UnmovePieces(ThisPosition(), from, to, p, c);
}

void MakeNullMove() {
  MoveRecord* r = ThisPosition().CurrentRecord;
  r->move = 0;
  r->captured = NoPiece;
  r->givesCheck = 0;
  r->lastIrreversible = r;
  r[1].key = r->key ^ SideKey;
  r[1].value = -r->value;
  ThisPosition().SideToMove ^= 1;
  ThisPosition().CurrentRecord = r + 1;
}

void UnmakeNullMove() {
  --ThisPosition().CurrentRecord;
  ThisPosition().SideToMove ^= 1;
}

bool MakeMoveOnBoard(const uint32_t* slot, BoardArrays& b) {
  const int from = MoveFrom(*slot), to = MoveTo(*slot);
  const int p = b.Board[from], c = b.Board[to];
  MovePieces(b, from, to, p, c);
  if (IsAttackingKingOnBoard(b, b.SideToMove ^ 1)) {
    UnmovePieces(b, from, to, p, c);
    return true;
  }
  return false;
}
