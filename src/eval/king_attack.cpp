/*
 * Scores how hard each side's rooks, knights and cannons bear on the enemy palace. AttackScore
 * reads the defender's advisor pattern and king square, gathers attack units and per-piece bonuses
 * and penalties, and adds a bonus chosen by the unit count. KingAttack runs it for both sides and
 * returns the difference.
 */
#include "eval/attack_zones.h"
#include "eval/eval_params.h"
#include "eval/evaluate.h"
#include "rules/attack.h"
#include "rules/move_tables.h"
#include "rules/position.h"

namespace {

constexpr int HomeFile = 7;

// The defender's palace points that the attack patterns look at.
struct PalaceGeometry {
  int backRank;
  int home, centre, corner6, corner8;
  int towardBack;  // LineByte offset (0 plus, 1 minus) from an attacker toward the back rank
};

PalaceGeometry PalaceOf(int defender) {
  const int back = defender == Red ? 12 : 3;
  const int centreRow = defender == Red ? 11 : 4;
  // E.g. Red's back rank is row 12, so its home point is 12*16+7 = 199 and its centre 11*16+7 =
  // 183.
  return {back, back * 16 + HomeFile, centreRow * 16 + HomeFile, back * 16 + 6, back * 16 + 8, defender == Red ? 0 : 1};
}

bool IsPieceOf(int id, int side, PieceType type) {
  return id < 32 && ColourOf(id) == side && PieceTypeOfId[id] == type;
}

// 1 both advisors on the back corners, 2 centre and file-6 corner, 3 centre and file-8
// corner, 4 both gone, 0 anything else.
int AdvisorPattern(int defender, const PalaceGeometry& p) {
  const int a1 = ThisPosition().PieceSquare[SidePiece(defender, Advisor1)];
  const int a2 = ThisPosition().PieceSquare[SidePiece(defender, Advisor2)];
  auto pair = [&](int x, int y) { return (a1 == x && a2 == y) || (a1 == y && a2 == x); };
  if (!a1 && !a2) return 4;
  if (pair(p.corner6, p.corner8)) return 1;
  if (pair(p.centre, p.corner6)) return 2;
  if (pair(p.centre, p.corner8)) return 3;
  return 0;
}

int CountBonus(int units) {
  static constexpr int ClassOf[10] = {0, 0, 0, 1, 2, 3, 3, 4, 4, 5};
  // Units 0 to 2 give no bonus; e.g. 5 units fall in class 3, and 9 or more in class 5.
  const int c = units >= 9 ? 5 : ClassOf[units];
  return c ? EvalParams.AttackCountBonus[c] : 0;
}

// The first and second occupied points from sq toward dir on its file or rank.
struct LineLook {
  int first, second;
};
LineLook FileLook(int sq, int dir) {
  const LineEntry& e = FileEntry(ThisPosition().FileBits, sq);
  return {e.b[FirstPlus + dir] + FileOf(sq), e.b[SecondPlus + dir] + FileOf(sq)};
}
LineLook RankLook(int sq, int dir) {
  const LineEntry& e = RowEntry(ThisPosition().RowBits, sq);
  return {(sq & 0xF0) + e.b[FirstPlus + dir], (sq & 0xF0) + e.b[SecondPlus + dir]};
}

// Attack score of a on the other side's king; its attack count goes to units.
int AttackScore(int a, int& units) {
  const EvalParamSet& e = EvalParams;
  const int d = a ^ 1;
  const PalaceGeometry p = PalaceOf(d);
  const int pattern = AdvisorPattern(d, p);
  // The covered flank is that of the remaining corner advisor when the other advisor sits in the
  // centre; pieces there count fewer units.
  auto onCoveredFlank = [&](int sq) {
    return (pattern == 2 && FileOf(sq) < HomeFile) || (pattern == 3 && FileOf(sq) > HomeFile);
  };
  auto ownSquare = [&](int index) { return int(ThisPosition().PieceSquare[SidePiece(a, index)]); };
  // The zones are laid out for Red attacking.
  auto zoneIndex = [&](int sq) { return a == Red ? sq : FlipRow(sq); };
  int score = 0, n = 0;

  const int rooks[2] = {ownSquare(Rook1), ownSquare(Rook2)};
  for (int sq : rooks)
    if (sq && RookControl(Square(sq)) >= e.RookThreatThreshold) n += onCoveredFlank(sq) ? 1 : 2;
  if (!rooks[0] && !rooks[1]) score = -e.MissingRooksPenalty;
  const int rookUnits = n;

  const int knights[2] = {ownSquare(Knight1), ownSquare(Knight2)};
  for (int sq : knights) {
    if (!sq) continue;
    int free = 0;
    // free counts the empty orthogonal neighbours, 0 to 4, and indexes KnightLegBonus.
    for (int step : {-16, -1, 1, 16}) free += ThisPosition().Board[sq + step] == NoPiece;
    score += e.KnightLegBonus[free];
    // In its zone a knight adds 1 unit, plus 1 more with two or more free neighbours; on the
    // covered flank it adds 1 only with three or more free.
    if (KnightAttackZone[zoneIndex(sq)]) n += onCoveredFlank(sq) ? (free > 2 ? 1 : 0) : 1 + (free > 1 ? 1 : 0);
  }
  if (!knights[0] && !knights[1]) score -= e.MissingKnightsPenalty;

  const int cannons[2] = {ownSquare(Cannon1), ownSquare(Cannon2)};
  const int king = ThisPosition().PieceSquare[KingOf(d)];
  const bool advisorMissing =
      !ThisPosition().PieceSquare[SidePiece(d, Advisor1)] || !ThisPosition().PieceSquare[SidePiece(d, Advisor2)];
  bool zoneCount = false;
  // The cannon patterns below are read only with both advisors present, the king on its home point
  // and a known advisor pattern; otherwise cannons count by zone.
  if (advisorMissing) {
    // rookUnits above 3 needs both rooks threatening; the bonus index is 1 when both advisors are
    // gone.
    if (rookUnits > 3) score += e.RooksVsAdvisorBonus[pattern == 4 ? 1 : 0];
    zoneCount = true;
  } else if (king != p.home) {
    if (king == p.centre) score += e.CentreKingPenalty;
    zoneCount = true;
  } else if (pattern == 0) {
    zoneCount = true;
  } else {
    for (int sq : cannons) {
      if (!sq) continue;
      const int distance = RowOf(sq) > p.backRank ? RowOf(sq) - p.backRank : p.backRank - RowOf(sq);
      if (FileOf(sq) == HomeFile) {
        const LineLook look = FileLook(sq, p.towardBack);
        // With both advisors on the back corners, a cannon that sees the king directly scores the
        // hollow threat and 2 units; over one screen it adds 1, and more with a defending knight
        // on the centre point.
        if (pattern == 1) {
          if (look.first == king) {
            score += e.HollowCannonThreat[distance];
            n += 2;
          } else if (look.second == king) {
            n += 1;
            if (IsPieceOf(ThisPosition().Board[p.centre], d, Knight)) score += 4 * e.CentralCannonThreat[distance];
          }
        } else if (look.second == king) {
          // The point two rows toward the back rank; a defending pawn there cancels this threat.
          const int nearer = sq + (p.towardBack == 0 ? 32 : -32);
          if (!IsPieceOf(ThisPosition().Board[nearer], d, Pawn)) {
            score += e.CentralCannonThreat[distance];
            // The palace corner its advisor left is the door the cannon keeps shut.
            const int door = pattern == 2 ? p.corner8 : p.corner6;
            if (IsSquareAttacked(door, a)) score += e.CannonDoorBonus;
            n += 1;
          }
        }
      } else if (RowOf(sq) == p.backRank) {
        // On the back rank a cannon looks toward the home file.
        const LineLook look = RankLook(sq, FileOf(sq) < HomeFile ? 0 : 1);
        if (look.second == king || (pattern != 1 && look.first == king)) n += 1;
      }
    }
  }
  if (zoneCount)
    for (int sq : cannons)
      if (sq && CannonAttackZone[zoneIndex(sq)]) n += SameLine[king][sq];
  if (!cannons[0] && !cannons[1]) score -= e.MissingCannonsPenalty;

  units = n;
  return score + CountBonus(n);
}

}  // namespace

int KingAttack(uint8_t side, uint16_t& blackUnits, uint16_t& redUnits) {
  int black = 0, red = 0;
  const int blackScore = AttackScore(Black, black);
  const int redScore = AttackScore(Red, red);
  blackUnits = uint16_t(black);
  redUnits = uint16_t(red);
  // The asked side's attack minus the other's, so swapping side negates the result.
  return (side & 1) == Red ? redScore - blackScore : blackScore - redScore;
}
