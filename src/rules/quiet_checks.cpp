#include "rules/evasions.h"

#include "rules/move_tables.h"

namespace {

bool IsPieceOf(int id, int side, PieceType type) {
  return id < 32 && ColourOf(id) == side && PieceTypeOfId[id] == type;
}

bool IsOwn(int id, int side) { return id < 32 && ColourOf(id) == side; }

// Pieces of side of the given type that stand first on the line crossing k's line at p
// (the file through p when k's line is a row) slide onto the empty point p.
int CrossLineArrivals(int p, int side, bool kingLineIsRow, PieceType type, MoveSlot* list) {
  const uint8_t* board = ThisPosition().Board;
  int n = 0;
  if (kingLineIsRow) {
    const LineEntry& e = FileEntry(ThisPosition().FileBits, p);
    for (int d = 0; d < 2; ++d) {
      const int sq = e.b[FirstPlus + d] + FileOf(p);
      if (sq != p && IsPieceOf(board[sq], side, type)) list[n++] = ComposeMove(sq, p);
    }
  } else {
    const LineEntry& e = RowEntry(ThisPosition().RowBits, p);
    for (int d = 0; d < 2; ++d) {
      const int sq = (p & 0xF0) + e.b[FirstPlus + d];
      if (sq != p && IsPieceOf(board[sq], side, type)) list[n++] = ComposeMove(sq, p);
    }
  }
  return n;
}

}  // namespace

int GenerateQuietChecks(int s, MoveSlot* list, int mode) {
  const int k = ThisPosition().PieceSquare[KingOf(s ^ 1)];
  if (!k) return 0;
  const uint8_t* board = ThisPosition().Board;
  int n = 0;
  int moved[8];  // pieces already moved off a line: their knight moves are in the list
  int movedCount = 0;
  auto leaveLine = [&](int sq, int leaveMask) {
    n += GenerateQuietPieceMovesMasked(sq, list + n, leaveMask);
    moved[movedCount++] = sq;
  };

  const LineEntry& rowEntry = RowEntry(ThisPosition().RowBits, k);
  const LineEntry& fileEntry = FileEntry(ThisPosition().FileBits, k);
  // Row to the right, row to the left, file below, file above.
  for (int line = 0; line < 4; ++line) {
    const bool row = line < 2;
    const int d = line & 1;  // 0 the + direction, 1 the - direction
    const LineEntry& e = row ? rowEntry : fileEntry;
    const int base = row ? (k & 0xF0) : FileOf(k);
    const int step = (row ? 1 : 16) * (d == 0 ? 1 : -1);
    const int a = base + e.b[FirstPlus + d], b = base + e.b[SecondPlus + d], c = base + e.b[ThirdPlus + d];
    const int idA = a != k ? board[a] : NoPiece;
    const int idB = b != k ? board[b] : NoPiece;
    const int idC = c != k ? board[c] : NoPiece;
    const int leaveMask = row ? MaskFile | MaskKnight | MaskAdvisorBishop : MaskRow | MaskKnight | MaskAdvisorBishop;

    // Discovered checks: a rook behind one own piece, a cannon behind two pieces one of them own.
    const bool rookBehind = IsPieceOf(idB, s, Rook);
    const bool cannonBehind = IsPieceOf(idC, s, Cannon);
    if (IsOwn(idA, s) && (rookBehind || cannonBehind)) leaveLine(a, leaveMask);
    if (cannonBehind && IsOwn(idB, s)) leaveLine(b, leaveMask);

    // Empty points between k and a (to the edge when the line is empty).
    const int lastEmpty = base + e.b[SlidePlus + d];
    const bool ownCannonFirst = IsPieceOf(idA, s, Cannon);
    if (lastEmpty != k) {
      for (int p = k + step;; p += step) {
        // Any own piece there becomes the cannon's screen; a rook there checks too.
        if (ownCannonFirst) n += GenerateMovesToSquare(p, s, list + n, leaveMask);
        else n += CrossLineArrivals(p, s, row, Rook, list + n);
        if (p == lastEmpty) break;
      }
    }

    // Empty points beyond a: a cannon arriving there has a as its screen.
    if (a != k)
      for (int p = a + step; board[p] == NoPiece; p += step) n += CrossLineArrivals(p, s, row, Cannon, list + n);
  }

  if (!(mode & QuietChecksKnights)) return n;

  static constexpr int Diagonals[4] = {17, 15, -15, -17};
  int knights[2], knightCount = 0;
  for (int i = Knight1; i <= Knight2; ++i) {
    const int sq = ThisPosition().PieceSquare[SidePiece(s, i)];
    bool skip = !sq;
    for (int j = 0; j < movedCount && !skip; ++j) skip = moved[j] == sq;
    if (!skip) knights[knightCount++] = sq;
  }
  for (int diagonal : Diagonals) {
    const int leg = k + diagonal;
    // The two points from which a knight checks through this leg.
    const int rowStep = diagonal > 0 ? 16 : -16;
    const int fileStep = diagonal - rowStep;
    const int jumps[2] = {leg + rowStep, leg + fileStep};
    const int legPiece = board[leg];
    if (legPiece == NoPiece) {
      for (int i = 0; i < knightCount; ++i) {
        const int from = knights[i];
        for (int to : jumps)
          if (board[to] == NoPiece && board[from + KnightLegOf(to - from)] == NoPiece)
            list[n++] = ComposeMove(from, to);
      }
    } else if (IsPieceOf(legPiece, s, Rook) || IsPieceOf(legPiece, s, Cannon)) {
      // A knight already aimed through this leg checks once the slider moves off it.
      bool aimed = false;
      for (int i = 0; i < knightCount; ++i) aimed |= knights[i] == jumps[0] || knights[i] == jumps[1];
      if (aimed) n += GenerateQuietPieceMovesMasked(leg, list + n, MaskFile);
    }
  }
  return n;
}
