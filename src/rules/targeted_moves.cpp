#include "rules/targeted_moves.h"

#include "rules/move_tables.h"

namespace {

bool IsPieceOf(int id, int side, PieceType type) {
  return id < 32 && ColourOf(id) == side && PieceTypeOfId[id] == type;
}

bool AcrossRiverFor(int sq, int side) { return side == Red ? RowOf(sq) <= 7 : RowOf(sq) >= 8; }

// Whether the first piece id met from the target along a line moves onto it. adjacent: it
// stands right next to the target; pawnMayStep: a pawn there would step this way.
bool ArrivesAlongLine(int id, int side, bool targetEmpty, bool adjacent, bool pawnMayStep, int target) {
  if (id >= 32 || ColourOf(id) != side) return false;
  switch (PieceTypeOfId[id]) {
    case Rook: return true;
    case Cannon: return targetEmpty;
    case Pawn: return adjacent && pawnMayStep;
    case King: return adjacent && InPalace[side][target];
    default: return false;
  }
}

template <bool QuietOnly>
int MaskedPieceMoves(int q, MoveSlot* list, int mask, int excluded) {
  if (q < 0 || q > 255) return 0;
  const uint8_t* board = ThisPosition().Board;
  const int id = board[q];
  if (id >= 32) return 0;
  const int side = ColourOf(id), type = PieceTypeOfId[id];
  // An empty point gives 2 and an enemy 1 - side; only own pieces (and the frame, never a
  // destination here) fail.
  auto open = [&](int to) {
    if constexpr (QuietOnly) return board[to] == NoPiece;
    else return (board[to] >> 4) != side;
  };
  // A slider's capture slot that found nothing targets the slider itself and fails here.
  auto capture = [&](MoveSlot slot) { return !QuietOnly && (board[MoveTo(slot)] >> 4) == (side ^ 1); };
  int n = 0;
  switch (type) {
    case Rook:
    case Cannon: {
      const bool cannon = type == Cannon;
      const SliderEntry& file = FileSliderMoves[q][ThisPosition().FileBits[FileOf(q)]];
      const SliderEntry& row = RowSliderMoves[q][ThisPosition().RowBits[RowOf(q)]];
      const int fileCaptures = cannon ? MaskCannonFile : MaskFile;
      const int rowCaptures = cannon ? MaskCannonRow : MaskRow;
      if (mask & fileCaptures) {
        MoveSlot plus = cannon ? file.cannonCapturePlus : file.rookCapturePlus;
        MoveSlot minus = cannon ? file.cannonCaptureMinus : file.rookCaptureMinus;
        if (capture(plus)) list[n++] = plus;
        if (capture(minus)) list[n++] = minus;
      }
      if (mask & MaskFile)
        for (int i = 0; i < file.quietCount; ++i) list[n++] = file.quiet[i];
      if (mask & rowCaptures) {
        MoveSlot minus = cannon ? row.cannonCaptureMinus : row.rookCaptureMinus;
        MoveSlot plus = cannon ? row.cannonCapturePlus : row.rookCapturePlus;
        if (capture(minus)) list[n++] = minus;
        if (capture(plus)) list[n++] = plus;
      }
      if (mask & MaskRow)
        for (int i = 0; i < row.quietCount; ++i) list[n++] = row.quiet[i];
      break;
    }
    case Advisor:
    case Bishop:
    case Knight: {
      if (!(mask & (type == Knight ? MaskKnight : MaskAdvisorBishop))) break;
      const MoveNode* node = MoveTable[PieceKindOfId[id]][q];
      // An advisor's block point is its destination, so only the eye and leg tests bite.
      for (; node && node->destination; ++node)
        if (open(node->destination) && (type == Advisor || board[node->blockPoint] == NoPiece))
          list[n++] = ComposeMove(q, node->destination);
      break;
    }
    default: {  // king and pawn
      const MoveNode* node = MoveTable[PieceKindOfId[id]][q];
      for (; node && node->destination; ++node) {
        const int to = node->destination;
        if (!(mask & (FileOf(to) == FileOf(q) ? MaskFile : MaskRow)) || !open(to)) continue;
        if (type == King && to == excluded && board[to] != NoPiece) continue;
        list[n++] = ComposeMove(q, to);
      }
      break;
    }
  }
  return n;
}

}  // namespace

int GenerateMovesToSquare(int t, int s, MoveSlot* list, int mask) {
  if (t < 0 || t > 255 || !OnBoard[t]) return 0;
  const uint8_t* board = ThisPosition().Board;
  const int occupant = board[t];
  if (occupant != NoPiece && ColourOf(occupant) == s) return 0;
  const bool empty = occupant == NoPiece;
  int n = 0;

  const int rowBase = t & 0xF0, file = FileOf(t);
  const LineEntry& row = RowEntry(ThisPosition().RowBits, t);
  if (mask & MaskRow) {
    for (int d = 0; d < 2; ++d) {  // right, then left
      const int sq = rowBase + row.b[FirstPlus + d];
      if (sq != t &&
          ArrivesAlongLine(board[sq], s, empty, sq == t + (d == 0 ? 1 : -1), AcrossRiverFor(t, s), t))
        list[n++] = ComposeMove(sq, t);
    }
  }
  if ((mask & MaskCannonRow) && !empty) {
    for (int d = 0; d < 2; ++d) {
      const int sq = rowBase + row.b[SecondPlus + d];
      if (sq != t && IsPieceOf(board[sq], s, Cannon)) list[n++] = ComposeMove(sq, t);
    }
  }

  const LineEntry& col = FileEntry(ThisPosition().FileBits, t);
  if (mask & MaskFile) {
    for (int d = 0; d < 2; ++d) {  // below, then above
      const int sq = col.b[FirstPlus + d] + file;
      // Red pawns advance upward (from below the target), Black pawns downward.
      const bool pawnMayStep = d == 0 ? s == Red : s == Black;
      if (sq != t && ArrivesAlongLine(board[sq], s, empty, sq == t + (d == 0 ? 16 : -16), pawnMayStep, t))
        list[n++] = ComposeMove(sq, t);
    }
  }
  if ((mask & MaskCannonFile) && !empty) {
    for (int d = 0; d < 2; ++d) {
      const int sq = col.b[SecondPlus + d] + file;
      if (sq != t && IsPieceOf(board[sq], s, Cannon)) list[n++] = ComposeMove(sq, t);
    }
  }

  if (mask & MaskKnight) {
    for (int k = Knight1; k <= Knight2; ++k) {
      const int sq = ThisPosition().PieceSquare[SidePiece(s, k)];
      // A displacement that is no jump gives leg 0: the knight's own, occupied, point.
      if (sq && board[sq + KnightLegOf(t - sq)] == NoPiece) list[n++] = ComposeMove(sq, t);
    }
  }

  if (mask & MaskAdvisorBishop) {
    const int point = AdvisorBishopPoint[s == Red ? FlipRow(t) : t];
    static constexpr int Diagonals[4] = {17, -17, 15, -15};
    if (point == 1) {
      for (int d : Diagonals)
        if (IsPieceOf(board[t + d], s, Advisor)) list[n++] = ComposeMove(t + d, t);
    } else if (point == 2) {
      for (int d : Diagonals)
        if (board[t + d] == NoPiece && IsPieceOf(board[t + 2 * d], s, Bishop)) list[n++] = ComposeMove(t + 2 * d, t);
    }
  }
  return n;
}

int GeneratePieceMovesMasked(int square, MoveSlot* list, int mask) {
  return MaskedPieceMoves<false>(square, list, mask, -1);
}

int GenerateQuietPieceMovesMasked(int square, MoveSlot* list, int mask) {
  return MaskedPieceMoves<true>(square, list, mask, -1);
}

int GenerateKingStepsExcept(int square, MoveSlot* list, int mask, int excluded) {
  return MaskedPieceMoves<false>(square, list, mask, excluded);
}
