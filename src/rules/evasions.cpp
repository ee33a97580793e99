#include "rules/evasions.h"

#include "rules/attack.h"
#include "rules/move_tables.h"

namespace {

// Blocks between the king and a rook or cannon checker on its line; a cannon's own-colour
// screen may also step off the line.
int LineInterpositions(int side, int k, int c, bool cannon, MoveSlot* list) {
  int step;
  bool row;
  if (RowOf(k) == RowOf(c)) row = true, step = c > k ? 1 : -1;
  else if (FileOf(k) == FileOf(c)) row = false, step = c > k ? 16 : -16;
  else return 0;
  // Arrivals along the checking line itself are impossible: the king and checker close it.
  const int arriveMask = row ? MaskFile | MaskKnight | MaskAdvisorBishop : MaskRow | MaskKnight | MaskAdvisorBishop;
  const int leaveMask = arriveMask | MaskCannonRow | MaskCannonFile;
  int n = 0;
  for (int p = k + step; p != c; p += step) {
    const int id = ThisPosition().Board[p];
    if (id == NoPiece) n += GenerateMovesToSquare(p, side, list + n, arriveMask);
    else if (cannon && ColourOf(id) == side) n += GeneratePieceMovesMasked(p, list + n, leaveMask);
  }
  return n;
}

}  // namespace

int GenerateEvasions(int s, const MoveSlot* checkers, int count, MoveSlot* list, int mode) {
  if (count <= 0) return 0;
  const int c = MoveFrom(checkers[0]);
  const int k = ThisPosition().PieceSquare[KingOf(s)];
  int n = 0;
  if (mode & EvadeCapture) n += GenerateMovesToSquare(c, s, list + n, MaskAll);
  if ((mode & EvadeInterpose) && k) {
    const int checker = ThisPosition().Board[c];
    switch (checker < 32 && ColourOf(checker) != s ? PieceTypeOfId[checker] : NoType) {
      case Rook: n += LineInterpositions(s, k, c, false, list + n); break;
      case Cannon: n += LineInterpositions(s, k, c, true, list + n); break;
      case Knight: {
        const int leg = c + KnightLegOf(k - c);
        if (leg != c && ThisPosition().Board[leg] == NoPiece)
          n += GenerateMovesToSquare(leg, s, list + n, MaskRow | MaskFile | MaskKnight | MaskAdvisorBishop);
        break;
      }
      default: break;  // a pawn or king can only be taken or walked away from
    }
  }
  if ((mode & EvadeKingSteps) && k) n += GenerateKingStepsExcept(k, list + n, MaskRow | MaskFile, c);
  return n;
}

int ListLegalEvasions(int s, MoveSlot* list) {
  MoveSlot checkers[MaxCheckers];
  const int count = GenerateKingCaptures(s ^ 1, checkers);
  if (count == 0) return 0;
  // Every answer to a double check also answers the first checker, so its answers,
  // filtered for legality, are all there are.
  int n = GenerateEvasions(s, checkers, count, list, EvadeCapture | EvadeInterpose | EvadeKingSteps);
  for (int i = 0; i < n;) {
    if (EvasionIsIllegal(list[i])) list[i] = list[--n];
    else ++i;
  }
  return n;
}

bool EvasionIsIllegal(uint32_t slot) {
  const int from = MoveFrom(slot), to = MoveTo(slot);
  const int p = ThisPosition().Board[from];
  if (p >= 32 || !OnBoard[to]) return true;
  const int c = ThisPosition().Board[to];
  if (c < 32 && ColourOf(c) == ColourOf(p)) return true;
  return LeavesKingAttacked(slot, ColourOf(p));
}
