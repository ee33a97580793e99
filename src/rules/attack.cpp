#include "rules/attack.h"

#include "rules/move_tables.h"

namespace {

bool IsTypeOf(int id, int side, PieceType type) {
  return id < 32 && ColourOf(id) == side && PieceTypeOfId[id] == type;
}

bool AcrossRiverFor(int sq, int side) { return side == Red ? RowOf(sq) <= 7 : RowOf(sq) >= 8; }

struct AttackRules {
  bool facingKing;   // the kings may not face each other on an open file
  bool shortRange;   // kings, advisors and bishops attack too
};

// Calls found(attackerSquare) for each attacker of target by side, in the fixed order
// row right, row left, row cannons, file below, file above, file cannons, knights,
// then the short-range pieces; stops when found returns true. ignored is never reported.
template <AttackRules rules, typename Found>
bool VisitAttackers(const BoardArrays& b, int t, int side, int ignored, Found found) {
  const int r = RowOf(t), f = FileOf(t);
  const int rowBase = r * 16;
  // A line that finds nothing names the target itself.
  auto report = [&](int sq) { return sq != t && sq != ignored && found(sq); };

  const LineEntry& row = RowLine[f][b.RowBits[r]];
  for (int d = 0; d < 2; ++d) {
    int sq = rowBase + row.b[FirstPlus + d];
    int id = b.Board[sq];
    bool pawnBeside = sq == t + (d == 0 ? 1 : -1) && IsTypeOf(id, side, Pawn) && AcrossRiverFor(t, side);
    if ((IsTypeOf(id, side, Rook) || pawnBeside) && report(sq)) return true;
  }
  for (int d = 0; d < 2; ++d) {
    int sq = rowBase + row.b[SecondPlus + d];
    if (IsTypeOf(b.Board[sq], side, Cannon) && report(sq)) return true;
  }

  const LineEntry& file = FileLine[r][b.FileBits[f]];
  for (int d = 0; d < 2; ++d) {
    int sq = file.b[FirstPlus + d] + f;
    int id = b.Board[sq];
    // Below the target only Red pawns and the Red king attack upward; above, Black ones.
    bool upward = d == 0 ? side == Red : side == Black;
    bool pawnNext = upward && sq == t + (d == 0 ? 16 : -16) && IsTypeOf(id, side, Pawn);
    bool king = rules.facingKing && upward && IsTypeOf(id, side, King);
    if ((IsTypeOf(id, side, Rook) || pawnNext || king) && report(sq)) return true;
  }
  for (int d = 0; d < 2; ++d) {
    int sq = file.b[SecondPlus + d] + f;
    if (IsTypeOf(b.Board[sq], side, Cannon) && report(sq)) return true;
  }

  for (int k = Knight1; k <= Knight2; ++k) {
    int n = b.PieceSquare[SidePiece(side, k)];
    if (n && b.Board[n + KnightLegOf(t - n)] == NoPiece && report(n)) return true;
  }

  if constexpr (rules.shortRange) {
    if (InPalace[side][t]) {
      int k = b.PieceSquare[KingOf(side)];
      if (int d = k - t; k && (d == 1 || d == -1 || d == 16 || d == -16) && report(k)) return true;
      for (int a = Advisor1; a <= Advisor2; ++a) {
        int sq = b.PieceSquare[SidePiece(side, a)];
        int d = sq - t;
        if (sq && (d == 15 || d == -15 || d == 17 || d == -17) && report(sq)) return true;
      }
    }
    bool ownHalf = side == Black ? r <= 7 : r >= 8;
    if (ownHalf) {
      for (int e = Bishop1; e <= Bishop2; ++e) {
        int sq = b.PieceSquare[SidePiece(side, e)];
        int d = sq - t;
        if (sq && (d == 30 || d == -30 || d == 34 || d == -34) && b.Board[(sq + t) / 2] == NoPiece && report(sq))
          return true;
      }
    }
  }
  return false;
}

constexpr AttackRules KingRules{true, false};
constexpr AttackRules LineRules{false, false};
constexpr AttackRules AnyRules{false, true};

auto First = [](int) { return true; };

}  // namespace

bool IsAttackingKingOnBoard(const BoardArrays& b, int side) {
  int k = b.PieceSquare[KingOf(side ^ 1)];
  return k && VisitAttackers<KingRules>(b, k, side, -1, First);
}

bool IsAttackingKing(int side) { return IsAttackingKingOnBoard(ThisPosition(), side); }

PieceId FindKingAttacker(int kingSquare, int side, Square& outSquare) {
  outSquare = 0;
  if (!OnBoard[kingSquare]) return NoPiece;
  int found = 0;
  VisitAttackers<LineRules>(ThisPosition(), kingSquare, side, -1, [&](int sq) { found = sq; return true; });
  outSquare = Square(found);
  return found ? ThisPosition().Board[found] : NoPiece;
}

PieceId FindAttackerOfKing(int side, Square& outSquare) {
  outSquare = 0;
  int k = ThisPosition().PieceSquare[KingOf(side ^ 1)];
  if (!k) return NoPiece;
  int found = 0;
  VisitAttackers<KingRules>(ThisPosition(), k, side, -1, [&](int sq) { found = sq; return true; });
  outSquare = Square(found);
  return found ? ThisPosition().Board[found] : NoPiece;
}

bool IsSquareAttacked(int square, int side) {
  return OnBoard[square] && VisitAttackers<LineRules>(ThisPosition(), square, side, -1, First);
}

bool IsSquareAttackedByAny(int square, int side) {
  return OnBoard[square] && VisitAttackers<AnyRules>(ThisPosition(), square, side, -1, First);
}

bool IsSquareAttackedIgnoring(int square, int side, int ignoredSquare) {
  return OnBoard[square] && VisitAttackers<AnyRules>(ThisPosition(), square, side, ignoredSquare, First);
}

PieceId FindSquareAttacker(int square, int side) {
  if (!OnBoard[square]) return NoPiece;
  int found = 0;
  VisitAttackers<AnyRules>(ThisPosition(), square, side, -1, [&](int sq) { found = sq; return true; });
  return found ? ThisPosition().Board[found] : NoPiece;
}

int ListSquareAttackers(const BoardArrays& b, int square, int side, uint8_t* squares) {
  if (!OnBoard[square]) return 0;
  int count = 0;
  VisitAttackers<AnyRules>(b, square, side, -1, [&](int sq) {
    squares[count++] = uint8_t(sq);
    return count >= 16;
  });
  return count;
}

int GenerateKingCaptures(int side, MoveSlot* list) {
  int k = ThisPosition().PieceSquare[KingOf(side ^ 1)];
  if (!k) return 0;
  int count = 0;
  VisitAttackers<KingRules>(ThisPosition(), k, side, -1, [&](int sq) {
    list[count++] = ComposeMove(sq, k);
    return false;
  });
  return count;
}

void ShiftOnBoard(BoardArrays& b, int from, int to) {
  const uint8_t p = b.Board[from], c = b.Board[to];
  b.PieceSquare[p] = Square(to);
  if (c == NoPiece) {
    b.RowBits[RowOf(to)] ^= RowBitOfSquare[to];
    b.FileBits[FileOf(to)] ^= FileBitOfSquare[to];
  } else {
    b.PieceSquare[c] = 0;
  }
  b.RowBits[RowOf(from)] ^= RowBitOfSquare[from];
  b.FileBits[FileOf(from)] ^= FileBitOfSquare[from];
  b.Board[to] = p;
  b.Board[from] = NoPiece;
}

void ShiftBackOnBoard(BoardArrays& b, int from, int to, uint8_t captured) {
  const uint8_t p = b.Board[to];
  b.Board[from] = p;
  b.Board[to] = captured;
  b.PieceSquare[p] = Square(from);
  b.RowBits[RowOf(from)] ^= RowBitOfSquare[from];
  b.FileBits[FileOf(from)] ^= FileBitOfSquare[from];
  if (captured == NoPiece) {
    b.RowBits[RowOf(to)] ^= RowBitOfSquare[to];
    b.FileBits[FileOf(to)] ^= FileBitOfSquare[to];
  } else {
    b.PieceSquare[captured] = Square(to);
  }
}

namespace {

// Makes the move on the board arrays only, asks whether attacker attacks the other side's
// king, and restores the arrays exactly.
bool KingAttackedAfter(uint32_t slot, int attacker, BoardArrays& b) {
  const int from = MoveFrom(slot), to = MoveTo(slot);
  const uint8_t captured = b.Board[to];
  ShiftOnBoard(b, from, to);
  const bool attacked = IsAttackingKingOnBoard(b, attacker);
  ShiftBackOnBoard(b, from, to, captured);
  return attacked;
}

}  // namespace

bool LeavesKingAttackedOnBoard(uint32_t slot, int side, BoardArrays& b) { return KingAttackedAfter(slot, side ^ 1, b); }

bool LeavesKingAttacked(uint32_t slot, int side) { return LeavesKingAttackedOnBoard(slot, side, ThisPosition()); }

bool KingAttackedAfterMove(uint32_t slot, int side) { return KingAttackedAfter(slot, side, ThisPosition()); }
