#include "rules/movegen.h"

#include "rules/attack.h"
#include "rules/move_tables.h"

namespace {

enum class Gen { All, Captures, Quiet };

template <Gen gen>
inline bool TargetAccepted(int occupant, int side) {
  if constexpr (gen == Gen::All) return (occupant >> 4) != side;  // empty (32) gives 2
  if constexpr (gen == Gen::Captures) return (occupant >> 4) == (side ^ 1);
  return occupant == NoPiece;
}

template <Gen gen>
inline int AddSliderLine(const SliderEntry& e, int side, bool cannon, bool plusFirst, MoveSlot* list, int n) {
  const uint8_t* board = ThisPosition().Board;
  if constexpr (gen != Gen::Quiet) {
    MoveSlot first = cannon ? (plusFirst ? e.cannonCapturePlus : e.cannonCaptureMinus)
                            : (plusFirst ? e.rookCapturePlus : e.rookCaptureMinus);
    MoveSlot second = cannon ? (plusFirst ? e.cannonCaptureMinus : e.cannonCapturePlus)
                             : (plusFirst ? e.rookCaptureMinus : e.rookCapturePlus);
    // A target that found nothing is the slider's own square and fails the colour test.
    if ((board[MoveTo(first)] >> 4) == (side ^ 1)) list[n++] = first;
    if ((board[MoveTo(second)] >> 4) == (side ^ 1)) list[n++] = second;
  }
  if constexpr (gen != Gen::Captures)
    for (int i = 0; i < e.quietCount; ++i) list[n++] = e.quiet[i];
  return n;
}

template <Gen gen>
int Generate(int side, MoveSlot* list) {
  const uint8_t* board = ThisPosition().Board;
  int n = 0;
  for (int id = SideFirstPiece[side]; id <= SideLastPiece[side]; ++id) {
    int sq = ThisPosition().PieceSquare[id];
    if (!sq) continue;
    int type = PieceTypeOfId[id];
    switch (type) {
      case Rook:
      case Cannon: {
        bool cannon = type == Cannon;
        if constexpr (gen == Gen::Captures) {
          // Captures need only the line tables' first and second pieces, which stay in cache
          // where the full slider lists would not.
          const int first = cannon ? SecondPlus : FirstPlus;
          const LineEntry& file = FileEntry(ThisPosition().FileBits, sq);
          const LineEntry& row = RowEntry(ThisPosition().RowBits, sq);
          const int targets[4] = {file.b[first] + FileOf(sq), file.b[first + 1] + FileOf(sq),
                                  (sq & 0xF0) + row.b[first + 1], (sq & 0xF0) + row.b[first]};
          // A line that finds nothing names the slider's own point, which fails the colour test.
          for (int t : targets)
            if ((board[t] >> 4) == (side ^ 1)) list[n++] = ComposeMove(sq, t);
          break;
        }
        n = AddSliderLine<gen>(FileSliderMoves[sq][ThisPosition().FileBits[FileOf(sq)]], side, cannon, true, list, n);
        n = AddSliderLine<gen>(RowSliderMoves[sq][ThisPosition().RowBits[RowOf(sq)]], side, cannon, false, list, n);
        break;
      }
      case Bishop:
      case Knight: {
        const StepList& steps = StepTable[PieceKindOfId[id]][sq];
        for (int i = 0; i < steps.count; ++i)
          if (board[steps.block[i]] == NoPiece && TargetAccepted<gen>(board[steps.to[i]], side))
            list[n++] = ComposeMove(sq, steps.to[i]);
        break;
      }
      default: {
        const StepList& steps = StepTable[PieceKindOfId[id]][sq];
        for (int i = 0; i < steps.count; ++i)
          if (TargetAccepted<gen>(board[steps.to[i]], side)) list[n++] = ComposeMove(sq, steps.to[i]);
        break;
      }
    }
  }
  return n;
}

// The rook-or-cannon test on one line: target in the first (second for a cannon) occupied
// mask, or empty and in the slide mask.
bool SliderReaches(const LineEntry& e, int bit, bool occupied, bool cannon) {
  if (occupied) return (cannon ? e.secondMask : e.firstMask) & bit;
  return e.slideMask & bit;
}

}  // namespace

int GenerateAllMoves(int side, MoveSlot* list) { return Generate<Gen::All>(side, list); }
int GenerateCaptures(int side, MoveSlot* list) { return Generate<Gen::Captures>(side, list); }
int GenerateQuietMoves(int side, MoveSlot* list) { return Generate<Gen::Quiet>(side, list); }

int GeneratePieceMovesOnBoard(const BoardArrays& b, PieceId id, MoveSlot* list) {
  if (id >= 32) return 0;
  int sq = b.PieceSquare[id];
  if (!sq) return 0;
  int kind = PieceKindOfId[id], side = ColourOf(id);
  bool cannon = PieceTypeOfId[id] == Cannon;
  int n = 0;
  const MoveNode* node = MoveTable[kind][sq];
  if (!node) return 0;
  while (node && node->destination) {
    if (HasBlockSquare[kind] && b.Board[node->blockPoint] != NoPiece) { ++node; continue; }
    int to = node->destination;
    if (b.Board[to] == NoPiece) {
      list[n++] = ComposeMove(sq, to);
      ++node;
      continue;
    }
    if (cannon) {
      // Jump the screen: the first piece further along this ray, if any.
      for (const MoveNode* beyond = node + 1; beyond != node->next && beyond->destination; ++beyond)
        if (b.Board[beyond->destination] != NoPiece) {
          if ((b.Board[beyond->destination] >> 4) == (side ^ 1)) list[n++] = ComposeMove(sq, beyond->destination);
          break;
        }
    } else if ((b.Board[to] >> 4) == (side ^ 1)) {
      list[n++] = ComposeMove(sq, to);
    }
    node = node->next;
  }
  // The king may capture the other king across an open file.
  list[n] = 0;
  if (PieceTypeOfId[id] == King) {
    int other = b.PieceSquare[KingOf(side ^ 1)];
    if (other && FileOf(other) == FileOf(sq)) {
      const LineEntry& e = FileEntry(b.FileBits, sq);
      int facing = (side == Black ? e.b[FirstPlus] : e.b[FirstMinus]) + FileOf(sq);
      if (facing == other) list[n++] = ComposeMove(sq, other);
    }
  }
  return n;
}

bool IsPseudoLegal(int side, uint32_t slot) {
  const uint8_t* board = ThisPosition().Board;
  int from = MoveFrom(slot), to = MoveTo(slot);
  int p = board[from];
  if (p >= 32 || ColourOf(p) != side || !OnBoard[to]) return false;
  int c = board[to];
  if (c < 32 && ColourOf(c) == side) return false;
  int d = to - from;
  switch (PieceTypeOfId[p]) {
    case King:
      return InPalace[side][from] && InPalace[side][to] && (d == 1 || d == -1 || d == 16 || d == -16);
    case Advisor:
      return InPalace[side][from] && InPalace[side][to] && (d == 15 || d == -15 || d == 17 || d == -17);
    case Bishop:
      return (d == 30 || d == -30 || d == 34 || d == -34) && board[(from + to) / 2] == NoPiece &&
             (side == Black ? RowOf(to) <= 7 : RowOf(to) >= 8);
    case Knight: {
      int leg = KnightLegOf(d);
      return leg != 0 && board[from + leg] == NoPiece;
    }
    case Rook:
    case Cannon: {
      bool cannon = PieceTypeOfId[p] == Cannon;
      if (FileOf(from) == FileOf(to))
        return SliderReaches(FileEntry(ThisPosition().FileBits, from), FileBitOfSquare[to], c != NoPiece, cannon);
      if (RowOf(from) == RowOf(to))
        return SliderReaches(RowEntry(ThisPosition().RowBits, from), RowBitOfSquare[to], c != NoPiece, cannon);
      return false;
    }
    default:  // pawn
      if (side == Black) return d == 16 || (RowOf(from) >= 8 && (d == 1 || d == -1));
      return d == -16 || (RowOf(from) <= 7 && (d == 1 || d == -1));
  }
}

bool IsPlayerMoveValid(uint32_t slot, BoardArrays& b, int side, bool checkLegality) {
  int from = MoveFrom(slot), to = MoveTo(slot);
  int p = b.Board[from];
  if (p >= 32 || ColourOf(p) != side || from == to) return false;
  MoveSlot moves[20];
  int n = GeneratePieceMovesOnBoard(b, PieceId(p), moves);
  for (int i = 0; i < n; ++i) {
    if ((moves[i] & 0xFFFF) != (slot & 0xFFFF)) continue;
    if (checkLegality && LeavesKingAttackedOnBoard(moves[i], side, b)) continue;
    return true;
  }
  return false;
}

bool HasNoLegalMove(int side) {
  MoveSlot moves[MaxSideMoves];
  int n = GenerateAllMoves(side, moves);
  for (int i = 0; i < n; ++i)
    if (!LeavesKingAttacked(moves[i], side)) return false;
  return true;
}
