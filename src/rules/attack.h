#pragma once
// Does a side attack a square or the other side's king? Every line question is one
// look-up in the line tables by the occupancy word; only the two knights are tested one by one.
#include "rules/position.h"

// side is the attacking side; the king tested is the other side's.
bool IsAttackingKingOnBoard(const BoardArrays& b, int side);
bool IsAttackingKing(int side);

// First attacker of the king on kingSquare (kings facing excluded): its id, or 32; square to outSquare.
PieceId FindKingAttacker(int kingSquare, int side, Square& outSquare);
// As above for the other side's king, kings facing included; the piece on the attacker's square.
PieceId FindAttackerOfKing(int side, Square& outSquare);
// Rooks, cannons, pawns and knights of side attacking any square.
bool IsSquareAttacked(int square, int side);
// Also kings (within their palace), advisors and bishops.
bool IsSquareAttackedByAny(int square, int side);
// As IsSquareAttackedByAny, not counting the piece on ignoredSquare as an attacker (it still blocks lines).
bool IsSquareAttackedIgnoring(int square, int side, int ignoredSquare);
PieceId FindSquareAttacker(int square, int side);
// Squares of every piece of side attacking square on b (kings only within their palace,
// never across the river to the other king); at most 16. Returns the count.
int ListSquareAttackers(const BoardArrays& b, int square, int side, uint8_t* squares);
// Every capture of the other side's king by side, as move slots (attacker -> king).
int GenerateKingCaptures(int side, MoveSlot* list);

// Moves the piece on from to to on the board arrays only (what the attack tables read), and
// back again, putting the captured piece (NoPiece for none) back on to.
void ShiftOnBoard(BoardArrays& b, int from, int to);
void ShiftBackOnBoard(BoardArrays& b, int from, int to, uint8_t captured);

// Makes the move on the board arrays only, asks whether the other side attacks
// the mover's king, and restores the arrays exactly.
bool LeavesKingAttackedOnBoard(uint32_t slot, int side, BoardArrays& b);
bool LeavesKingAttacked(uint32_t slot, int side);
// Whether side's move would attack the other side's king (without making it). A move can only
// attack the king from its row, its file or close by, and only uncover an attack from there (a
// line, a cannon's screen, a knight's leg): the others, most moves, are answered inline.
bool KingAttackedAfterMove(uint32_t slot, int side);
inline bool GivesCheck(uint32_t slot, int side) {
  const int k = ThisPosition().PieceSquare[KingOf(side ^ 1)];
  if (!k) return false;
  auto near = [k](int sq) {
    const int dr = RowOf(sq) - RowOf(k), df = FileOf(sq) - FileOf(k);
    return dr == 0 || df == 0 || (dr >= -2 && dr <= 2 && df >= -2 && df <= 2);
  };
  return (near(MoveFrom(slot)) || near(MoveTo(slot))) && KingAttackedAfterMove(slot, side);
}
