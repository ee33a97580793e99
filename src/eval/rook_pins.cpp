#include "eval/eval_params.h"
#include "eval/evaluate.h"
#include "rules/attack.h"
#include "rules/move_tables.h"
#include "rules/position.h"

namespace {

bool IsOwnedBy(int id, int side) { return id < 32 && ColourOf(id) == side; }
bool IsRook(int id) { return id < 32 && PieceTypeOfId[id] == Rook; }

// Occupied points seen from sq along its file (or rank) in one direction: index 0 the
// nearest. A point equal to sq means there is none.
struct Look {
  int piece[3];
};
Look LookAlong(int sq, bool file, bool plus) {
  const int dir = plus ? 0 : 1;
  const LineEntry& e = file ? FileEntry(ThisPosition().FileBits, sq) : RowEntry(ThisPosition().RowBits, sq);
  const int base = file ? FileOf(sq) : (sq & 0xF0);
  return {{base + e.b[FirstPlus + dir], base + e.b[SecondPlus + dir], base + e.b[ThirdPlus + dir]}};
}

int PinValue(int x, int y) { return RookPinByOffset[x - y + 256]; }

}  // namespace

int RookPins(uint8_t side) {
  side &= 1;
  const int opponent = side ^ 1;
  const uint8_t* board = ThisPosition().Board;
  int sum = 0;

  // An undefended opponent rook behind its knight or cannon, with a rook of side in front.
  // The board pattern is cheap to read; the defence tests run only when it is there.
  const uint8_t* squares = ThisPosition().PieceSquare;
  const int knights[2] = {squares[SidePiece(opponent, Knight1)], squares[SidePiece(opponent, Knight2)]};
  const int cannons[2] = {squares[SidePiece(opponent, Cannon1)], squares[SidePiece(opponent, Cannon2)]};
  // Whether an opponent knight (or cannon) shares a line with sq: without one there is no pin.
  auto knightOnLine = [&](int sq) { return SameLine[sq][knights[0]] | SameLine[sq][knights[1]]; };
  auto cannonOnLine = [&](int sq) { return SameLine[sq][cannons[0]] | SameLine[sq][cannons[1]]; };
  for (int index : {Rook1, Rook2}) {
    const int x = squares[SidePiece(opponent, index)];
    if (!x || !(knightOnLine(x) | cannonOnLine(x))) continue;
    int defended = -1;  // not asked yet
    const Look looks[2] = {LookAlong(x, true, RowOf(x) < 8), LookAlong(x, false, FileOf(x) < 8)};
    for (const Look& look : looks) {
      const int y = look.piece[0], z = look.piece[1];
      if (y == x || z == x) continue;
      const int pinned = board[y];
      if (!(IsOwnedBy(board[z], side) && IsRook(board[z]) && IsOwnedBy(pinned, opponent) && PinWeight[pinned] > 0))
        continue;
      if (defended < 0) defended = IsSquareAttackedByAny(x, opponent);
      if (!defended && !IsSquareAttackedIgnoring(y, opponent, x)) sum += PinValue(x, y);
    }
  }

  // A cannon of side aimed over one screen at an opponent knight with the opponent's rook
  // behind it: the knight cannot step away without giving up the rook. (Were the cannon the
  // opponent's, it would itself defend the knight and nothing could count.) It looks every
  // way along its file and rank, so a position and its colour-flipped image score alike.
  const bool opponentHasKnight = ThisPosition().PieceSquare[SidePiece(opponent, Knight1)] ||
                                 ThisPosition().PieceSquare[SidePiece(opponent, Knight2)];
  const bool opponentHasRook = ThisPosition().PieceSquare[SidePiece(opponent, Rook1)] ||
                               ThisPosition().PieceSquare[SidePiece(opponent, Rook2)];
  if (!opponentHasKnight || !opponentHasRook) return sum;
  for (int index : {Cannon1, Cannon2}) {
    const int c = squares[SidePiece(side, index)];
    if (!c || !knightOnLine(c)) continue;
    for (const bool file : {true, false})
      for (const bool plus : {true, false}) {
        const Look look = LookAlong(c, file, plus);
        const int y = look.piece[1], x = look.piece[2];
        if (y == c || x == c) continue;
        const int pinned = board[y];
        if (IsRook(board[x]) && IsOwnedBy(board[x], opponent) && IsOwnedBy(pinned, opponent) &&
            PinWeight[pinned] > 1 && !IsSquareAttackedIgnoring(y, opponent, x))
          sum += PinValue(x, y);
      }
  }
  return sum;
}
