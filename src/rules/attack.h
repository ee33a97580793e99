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
// Whether side's move, made on the board arrays, leaves the other side's king attacked.
bool KingAttackedAfterMove(uint32_t slot, int side);

// Whether side's moves would attack the other side's king (without making them), for many moves
// of one position. A move can attack the king only as a piece arriving on one of the king's
// lines that attacks along it (rook, cannon, pawn, king) or screens a cannon of side there, or
// as a knight close by; or uncover an attack by leaving a king's line that a rook, cannon or
// king of side stands on, or a knight's leg (a point diagonal to the king). Only the moves that
// may are made on the board to see; most moves are answered from what the constructor notes.
class CheckTest {
 public:
  explicit CheckTest(int side) : side_(side) {
    const BoardArrays& b = ThisPosition();
    const int k = b.PieceSquare[KingOf(side ^ 1)];
    row_ = k ? RowOf(k) : -1;
    file_ = k ? FileOf(k) : -1;
    if (!k) return;
    for (int i = Rook1; i <= Cannon2; ++i) {
      const int sq = b.PieceSquare[SidePiece(side, i)];
      if (!sq) continue;
      const bool cannon = i >= Cannon1;
      if (RowOf(sq) == row_) (cannon ? rowCannons_ : rowRooks_) += 1;
      if (FileOf(sq) == file_) (cannon ? fileCannons_ : fileRooks_) += 1;
    }
    const int ownKing = b.PieceSquare[KingOf(side)];
    if (ownKing && FileOf(ownKing) == file_) fileRooks_ += 1;  // the kings facing
  }

  bool Gives(uint32_t slot) const { return file_ >= 0 && MayGive(slot) && KingAttackedAfterMove(slot, side_); }

 private:
  bool MayGive(uint32_t slot) const {
    const int from = MoveFrom(slot), to = MoveTo(slot);
    const int fromRow = RowOf(from) - row_, fromFile = FileOf(from) - file_;
    // Leaving a line counts only with a line piece on it besides the mover, if the mover is one.
    const int type = PieceTypeOfId[ThisPosition().Board[from]];
    const int rowMover = type == Rook || type == Cannon ? 1 : 0;
    const int fileMover = rowMover || type == King ? 1 : 0;
    if (fromRow == 0 && rowRooks_ + rowCannons_ > rowMover) return true;
    if (fromFile == 0 && fileRooks_ + fileCannons_ > fileMover) return true;
    if ((fromRow == 1 || fromRow == -1) && (fromFile == 1 || fromFile == -1)) return true;
    const int toRow = RowOf(to) - row_, toFile = FileOf(to) - file_;
    if (toRow == 0 || toFile == 0)
      return type == Rook || type == Cannon || type == Pawn || type == King || type >= NoType ||
             (toRow == 0 ? rowCannons_ : fileCannons_) > 0;
    return (type == Knight || type >= NoType) && toRow >= -2 && toRow <= 2 && toFile >= -2 && toFile <= 2;
  }

  int side_;
  int row_, file_;  // of the king attacked; -1 without one
  int rowRooks_ = 0, rowCannons_ = 0, fileRooks_ = 0, fileCannons_ = 0;  // side's line pieces on them
};
inline bool GivesCheck(uint32_t slot, int side) { return CheckTest(side).Gives(slot); }
