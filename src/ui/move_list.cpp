/*
 * Names each recorded move on the board it was played on. The current board is taken back on a
 * copy through the records before `ply`, for as long as each record fits, and then every move from
 * that point is played forward with AdvanceBoard, which gives each move its text along the way.
 * Plies before the first board that can be reached keep "?".
 */
#include "ui/move_list.h"

#include "record/notation.h"

namespace {

void ToggleBits(BoardArrays& b, int sq) {
  b.RowBits[RowOf(sq)] ^= RowBitOfSquare[sq];
  b.FileBits[FileOf(sq)] ^= FileBitOfSquare[sq];
}

// Takes a recorded move back on a copy; false when the board does not show it played.
bool TakeBackOnBoard(BoardArrays& b, const MoveRecord& record) {
  const uint32_t move = record.move & 0xFFFF;
  if (move == 0) {  // a recorded null move only passes the turn
    b.SideToMove ^= 1;
    return true;
  }
  const int from = MoveFrom(move), to = MoveTo(move);
  const int piece = b.Board[to], captured = record.captured;
  // The moved piece must stand on `to` and `from` must be empty. A captured piece must have square
  // 0 in PieceSquare before it is put back on `to`.
  if (!OnBoard[from] || !OnBoard[to] || piece >= NoPiece || b.Board[from] != NoPiece) return false;
  if (captured != NoPiece && (captured >= NoPiece || b.PieceSquare[captured] != 0)) return false;
  b.Board[from] = uint8_t(piece);
  b.Board[to] = uint8_t(captured);
  b.PieceSquare[piece] = Square(from);
  ToggleBits(b, from);
  // Without a capture, `to` becomes empty, so its row and file bits flip. With a capture the
  // square stays occupied and its bits stay as they are.
  if (captured == NoPiece) ToggleBits(b, to);
  else b.PieceSquare[captured] = Square(to);
  b.SideToMove = uint8_t(ColourOf(PieceId(piece)));
  return true;
}

}  // namespace

std::vector<std::string> GameMoveTexts(const BoardArrays& current, const MoveRecord* records, int ply, int count,
                                       bool chinese) {
  std::vector<std::string> texts;
  if (!records || count <= 0) return texts;
  if (ply > count) ply = count;
  if (ply < 0) ply = 0;
  texts.assign(size_t(count), "?");
  BoardArrays board = current;
  int first = ply;  // the first ply whose board is known
  while (first > 0 && TakeBackOnBoard(board, records[first - 1])) --first;
  bool known = true;
  for (int p = first; p < count; ++p) {
    const uint32_t move = records[p].move & 0xFFFF;
    if (move == 0) {
      texts[size_t(p)] = "--";
      board.SideToMove ^= 1;
      continue;
    }
    if (!chinese) texts[size_t(p)] = MoveToCoordinates(move);
    else if (known) texts[size_t(p)] = MoveToNative(board, move);
    // After the first move that does not fit, native texts stay "?". Coordinate texts carry on,
    // because they need no board.
    if (known) known = AdvanceBoard(board, move);
  }
  return texts;
}
