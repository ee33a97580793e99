/*
 * Orders the moves of one search node, with one picker per ply on each thread. Slot 0 of a
 * picker's moves holds the hash move and slots 1 and 2 hold the killers; generated moves follow
 * from FirstGeneratedSlot. Next returns, in this order, the hash move, captures keyed at or above
 * CaptureGoodThreshold, the two killers, the remaining captures, and then the quiet moves sorted
 * by history plus the continuation bonus. NextQuiesce gives capture killers first, and gives quiet
 * moves only in check or when a check is allowed at the quiescence entry ply. Capture keys come
 * from CaptureScore, which InitCaptureScores fills once. After a cut-off, ChargeCutoff,
 * UpdateKillers and UpdateCaptureKillers update the history counts and the killers.
 */
#include "search/move_picker.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "rules/attack.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "search/continuation.h"
#include "search/see.h"
#include "search/selective_options.h"

// Indexed by mover id, then victim id (0 to 32), then board square; off-board squares hold 0.
int16_t CaptureScore[32][33][256];
// Each cell holds a cut-off score and good and tried counts for one piece, capture and target
// combination; each thread has its own table.
constinit thread_local HistoryCounter HistoryTable[HistoryCells]{};
// Pickers are indexed by ply, so a picker's killers carry over between the nodes at the same depth
// of the tree.
constinit thread_local MovePicker MovePickers[MaxPly]{};

// ---- Capture scores ----

namespace {

// Ordering value of each piece type: king, advisor, bishop, knight, rook, cannon, pawn.
constexpr int OrderingValue[7] = {1428, 30, 30, 93, 168, 108, 15};

// Entries for an advisor or bishop taken on its own side's points, by mover (knight, rook,
// cannon, pawn); -1 stands for D = 60 - the mover's ordering value, n >= 0 for 1 + n.
struct PointScores {
  int rows[3][4];
};
// Advisor: back corners, palace centre, front corners.
constexpr int AdvisorScores[3][4] = {{-1, 2, -1, 60}, {-1, 5, -1, 85}, {13, 6, -1, 100}};
// Bishop: back points, side points, centre point, river points.
constexpr int BishopScores[4][4] = {{-1, 4, 14, -1}, {16, -1, 10, -1}, {8, 5, 6, 70}, {18, 8, -1, 60}};

// Row of the advisor or bishop table for a Black-side point, -1 when it is none of them.
int AdvisorRow(int sq) {
  // Rows index AdvisorScores; other points give -1, which CaptureEntry scores as 0.
  switch (sq) {
    case 0x36: case 0x38: return 0;
    case 0x47: return 1;
    case 0x56: case 0x58: return 2;
    default: return -1;
  }
}
int BishopRow(int sq) {
  switch (sq) {
    case 0x35: case 0x39: return 0;
    case 0x53: case 0x5B: return 1;
    case 0x57: return 2;
    case 0x75: case 0x79: return 3;
    default: return -1;
  }
}

// Takes the victim's value at four times its ordering value, minus the mover's value. A rook (168)
// taking a knight (93) scores 372 - 168 = 204. With no victim, the score is minus the mover's
// value.
int CaptureEntry(int mover, int victim, int sq) {
  const int moverType = PieceTypeOfId[mover];
  const int moverValue = OrderingValue[moverType];
  if (victim == NoPiece) return -moverValue;
  const int victimType = PieceTypeOfId[victim];
  const int victimSide = ColourOf(victim);
  switch (victimType) {
    case Pawn: {
      // A pawn on its own half scores 60 minus the mover's value, like a knight taken by a pawn
      // gives 60 - 15 = 45. A pawn across the river scores a flat 60.
      const bool ownHalf = victimSide == Black ? RowOf(sq) <= 7 : RowOf(sq) >= 8;
      return ownHalf ? 4 * 15 - moverValue : 60;
    }
    case Advisor:
    case Bishop: {
      // Red's points are flipped so both sides share the Black-side row tables.
      const int point = victimSide == Red ? FlipRow(sq) : sq;
      // Only knights, rooks, cannons and pawns use the tables; other movers score 0.
      if (!AdvisorBishopPoint[point] || moverType < Knight) return 0;
      const int column = moverType - Knight;  // knight, rook, cannon, pawn
      const int row = victimType == Advisor ? AdvisorRow(point) : BishopRow(point);
      if (row < 0) return 0;
      const int entry = victimType == Advisor ? AdvisorScores[row][column] : BishopScores[row][column];
      // A rook hitting a -1 entry scores 60 - 168 = -108; an entry of 60 scores 61.
      return entry < 0 ? 60 - moverValue : 1 + entry;
    }
    default:  // king, knight, rook, cannon
      return 4 * OrderingValue[victimType] - moverValue;
  }
}

}  // namespace

void InitCaptureScores() {
  std::memset(CaptureScore, 0, sizeof CaptureScore);
  for (int mover = 0; mover < 32; ++mover)
    for (int victim = 0; victim <= 32; ++victim)
      for (int sq = 0; sq < 256; ++sq)
        if (OnBoard[sq]) CaptureScore[mover][victim][sq] = int16_t(CaptureEntry(mover, victim, sq));
}

// ---- History ----

void AllocateHistoryTable() { ClearHistory(); }

void ClearHistory() {
  // Setting good and tried to 1 keeps HistoryRatioAfterMake from dividing by zero, and a fresh
  // cell starts at ratio 16384.
  for (int i = 0; i < HistoryCells; ++i) HistoryTable[i] = {0, 1, 1};
}

void HistoryAdd(int cell, int depth) {
  // Depth 5 adds 25. Depth 32 or more adds 1000, and below 1 adds 1.
  const uint32_t bonus = depth < 1 ? 1 : depth >= 32 ? 1000 : uint32_t(depth * depth);
  HistoryTable[cell].score += bonus;
  // Once any cell reaches the limit, every cell is quartered, which keeps their order roughly the
  // same.
  if (HistoryTable[cell].score >= HistoryScoreLimit)
    for (int i = 0; i < HistoryCells; ++i) HistoryTable[i].score >>= 2;
}

namespace {
void HalveAtLimit(HistoryCounter& h) {
  // Halving with round-up keeps the ratio close: good 5 and tried 9 become 3 and 5.
  if (h.tried < HistoryTriedLimit) return;
  h.good = uint16_t((h.good + 1) / 2);
  h.tried = uint16_t((h.tried + 1) / 2);
}
}  // namespace

void HistoryGood(int cell) {
  HistoryCounter& h = HistoryTable[cell];
  ++h.good;
  ++h.tried;
  HalveAtLimit(h);
}

void HistoryTried(int cell) {
  HistoryCounter& h = HistoryTable[cell];
  ++h.tried;
  HalveAtLimit(h);
}

int32_t HistoryRatioAfterMake() {
  const MoveRecord& r = ThisPosition().CurrentRecord[-1];
  // Reads the move just made from the record before the current one, so this must run after
  // MakeMove.
  const HistoryCounter& h = HistoryTable[HistoryCell(MovingPiece, r.captured, MoveTo(r.move))];
  // The ratio is scaled to 16384: good 3 and tried 4 give 12288.
  return int32_t(uint32_t(h.good) * 16384u / h.tried);
}

namespace {
// An unscored cell gives -32767, the same floor the quiet clamp uses.
inline int32_t QuietKey(uint32_t move) { return int32_t(HistoryTable[HistoryCellBefore(move)].score) - 32767; }
}  // namespace

// ---- The picker ----

void InitMovePickers() {
  for (int ply = 0; ply < MaxPly; ++ply) {
    MovePicker& p = MovePickers[ply];
    // Zeroes the killers and capture killers; slot 0 keeps only the hash-move tag with no move.
    std::memset(static_cast<void*>(&p), 0, sizeof p);
    p.ply = int16_t(ply);
    p.moves[0] = WithKey(0, HashMoveTag);
  }
}

void ResetKillers() {
  for (MovePicker& p : MovePickers) {
    // The ply is set again from the picker's position in the array.
    p.ply = int16_t(&p - MovePickers);
    p.moves[1] = p.moves[2] = 0;
    p.captureKillers[0] = p.captureKillers[1] = 0;
    p.singularMove = 0;
  }
}

void MovePicker::Init(uint32_t hashMove) {
  phase = PhaseHashMove;
  end = FirstGeneratedSlot;
  cursor = FirstGeneratedSlot;
  quietStart = FirstGeneratedSlot;
  sorted = 0;
  // The side to move is in check when the previous move gave check.
  inCheck = ThisPosition().CurrentRecord[-1].givesCheck;
  // A count of -1 means the king captures have not been generated yet, so the quiet stage
  // generates them itself.
  kingCaptureCount = -1;
  killer1Returned = killer2Returned = 0;
  captureKiller1Returned = captureKiller2Returned = 0;
  // A hash move that does not fit this position (a key collision) is never played.
  moves[0] = (hashMove & 0xFFFF) && IsPseudoLegal(ThisPosition().SideToMove, hashMove) ? WithKey(hashMove, HashMoveTag) : 0;
}

void MovePicker::InitQuiesce(uint32_t hashMove, bool checkMode) {
  Init(hashMove);
  // checkMode replaces the check state found by Init.
  inCheck = checkMode;
  phase = PhaseQsHashMove;
}

bool MovePicker::ValidKiller(uint32_t killer, KillerUse use) const {
  // A killer equal to the hash move has already been returned.
  if (!(killer & 0xFFFF) || SameMove(killer, moves[0])) return false;
  if (!IsPseudoLegal(ThisPosition().SideToMove, killer)) return false;
  const bool capture = IsCaptureMove(killer);
  switch (use) {
    // A good-capture killer would already come out of the good-capture stage, so it is not given
    // again here.
    case KillerUse::NotGoodCapture: return !capture || CaptureScoreOf(killer) < CaptureGoodThreshold;
    case KillerUse::Capture: return capture;
    default: return !capture;
  }
}

void MovePicker::GenerateCaptureStage() {
  const int side = ThisPosition().SideToMove;
  MoveSlot* list = moves + FirstGeneratedSlot;
  int n;
  if (inCheck) {
    kingCaptureCount = GenerateKingCaptures(side ^ 1, kingCaptures);
    n = GenerateEvasions(side, kingCaptures, kingCaptureCount, list, EvadeCapture);
  } else {
    n = GenerateCaptures(side, list);
  }
  // Each move's key becomes its CaptureScore entry, which PickBest compares.
  for (int i = 0; i < n; ++i) list[i] = WithKey(list[i], CaptureScoreOf(list[i]));
  // Quiescence tests the exchange only of the captures it reaches (Quiesce).
  if (Selective.StaticExchange && !inCheck && phase == PhaseGenerateCaptures) ReorderByExchange(list, n);
  end = FirstGeneratedSlot + n;
  cursor = FirstGeneratedSlot;
  sorted = 0;
}

// A capture that loses material once the exchange is played out goes below the good
// captures; one that wins or breaks even counts as good whatever the table thought of it.
void MovePicker::ReorderByExchange(MoveSlot* list, int n) {
  for (int i = 0; i < n; ++i) {
    const int32_t key = MoveKey(list[i]);
    // A capture whose exchange is not negative is raised to the threshold; a losing one keyed as
    // good is dropped just below it.
    if (CaptureCannotLose(list[i]) || StaticExchange(list[i]) >= 0) {
      if (key < CaptureGoodThreshold) list[i] = WithKey(list[i], CaptureGoodThreshold);
    } else if (key >= CaptureGoodThreshold) {
      list[i] = WithKey(list[i], CaptureGoodThreshold - 1);
    }
  }
}

// One backward bubble pass brings the best remaining move to the cursor; a pass without a
// swap means the rest is in order. Returns 0 when the best is below floor (the cursor stays).
MoveSlot MovePicker::PickBest(int32_t floor, bool quiesce) {
  // Selection by bubble: each pass moves the largest key to the cursor. Next uses
  // CaptureGoodThreshold as the floor for good captures and INT32_MIN for the rest. NextQuiesce
  // uses 1, so captures keyed 0 or below stay for the evasion stage.
  while (cursor < end) {
    if (!sorted) {
      bool swapped = false;
      for (int i = end - 1; i > cursor; --i)
        if (MoveKey(moves[i]) > MoveKey(moves[i - 1])) {
          const MoveSlot t = moves[i];
          moves[i] = moves[i - 1];
          moves[i - 1] = t;
          swapped = true;
        }
      // The sorted flag stays set until the next generation clears it.
      if (!swapped) sorted = 1;
    }
    const MoveSlot m = moves[cursor];
    if (MoveKey(m) < floor) return 0;
    ++cursor;
    // Skips the hash move. In quiescence it also skips any killer or capture killer that was
    // already returned.
    if (SameMove(m, moves[0]) || (quiesce && IsGiven(m, true))) continue;
    // In the main search a killer may be a capture, so the bad-capture pass skips the killers that
    // were returned.
    if ((killer1Returned && SameMove(m, moves[1])) || (killer2Returned && SameMove(m, moves[2]))) continue;
    return m;
  }
  return 0;
}

void MovePicker::GenerateQuietStage(bool quiesce) {
  const int side = ThisPosition().SideToMove;
  // Quiet moves are appended after the captures, so the capture slots are left unchanged.
  MoveSlot* list = moves + end;
  int n;
  if (inCheck) {
    if (kingCaptureCount < 0) kingCaptureCount = GenerateKingCaptures(side ^ 1, kingCaptures);
    n = GenerateEvasions(side, kingCaptures, kingCaptureCount, list, EvadeInterpose | EvadeKingSteps);
  } else if (quiesce) {
    n = GenerateQuietChecks(side, list, QuietChecksKnights);
  } else {
    n = GenerateQuietMoves(side, list);
  }
  // The continuation bonus applies only in the main search and only when one of its options is on.
  const bool continuation = !quiesce && (Selective.ContinuationHistory || Selective.CounterMoves);
  const ContinuationScorer scorer = continuation ? ContinuationScorerAt(ply) : ContinuationScorer{};
  for (int i = 0; i < n; ++i) {
    // Evasion lists can hold captures, and those keep their capture score.
    int32_t key = IsCaptureMove(list[i]) ? CaptureScoreOf(list[i]) : QuietKey(list[i]);
    if (continuation && !IsCaptureMove(list[i]))
      key = std::clamp(key + scorer.Bonus(list[i]), -32767, HashMoveTag - 2);
    list[i] = WithKey(list[i], key);
  }
  // Insertion sort, descending and stable: equal keys keep generation order.
  for (int i = 1; i < n; ++i) {
    const MoveSlot m = list[i];
    const int32_t key = MoveKey(m);
    int j = i - 1;
    // The strict comparison stops at equal keys, so the sort keeps generation order for them.
    while (j >= 0 && MoveKey(list[j]) < key) {
      list[j + 1] = list[j];
      --j;
    }
    list[j + 1] = m;
  }
  // quietStart marks where ChargeCutoff begins charging quiet moves.
  quietStart = end;
  cursor = end;
  end += n;
}

bool MovePicker::IsGiven(uint32_t m, bool quiesce) const {
  if (SameMove(m, moves[0])) return true;
  if (!quiesce) {
    // Outside quiescence, a move equal to either killer slot counts as given, unless it is a
    // capture keyed at or above CaptureGoodThreshold.
    const bool strongCapture = MoveKey(m) >= CaptureGoodThreshold && IsCaptureMove(m);
    return !strongCapture && (SameMove(m, moves[1]) || SameMove(m, moves[2]));
  }
  // In quiescence, only killers that were actually returned count as given.
  return (killer1Returned && SameMove(m, moves[1])) || (killer2Returned && SameMove(m, moves[2])) ||
         (captureKiller1Returned && SameMove(m, captureKillers[0])) ||
         (captureKiller2Returned && SameMove(m, captureKillers[1]));
}

MoveSlot MovePicker::Next() {
  switch (phase) {
    case PhaseHashMove:
      phase = PhaseGenerateCaptures;
      // The phase has already moved on, so when there is no hash move the next step generates
      // captures.
      if (moves[0] & 0xFFFF) return moves[0];
      [[fallthrough]];
    case PhaseGenerateCaptures:
      GenerateCaptureStage();
      phase = PhaseGoodCaptures;
      [[fallthrough]];
    case PhaseGoodCaptures:
      if (MoveSlot m = PickBest(CaptureGoodThreshold, false)) return m;
      phase = PhaseKiller1;
      [[fallthrough]];
    case PhaseKiller1:
      phase = PhaseKiller2;
      if (ValidKiller(moves[1], KillerUse::NotGoodCapture)) {
        killer1Returned = 1;
        return moves[1];
      }
      [[fallthrough]];
    case PhaseKiller2:
      phase = PhaseBadCapturesStart;
      if (ValidKiller(moves[2], KillerUse::NotGoodCapture)) {
        killer2Returned = 1;
        return moves[2];
      }
      [[fallthrough]];
    case PhaseBadCapturesStart:
      phase = PhaseBadCaptures;
      [[fallthrough]];
    case PhaseBadCaptures:
      // All remaining captures come here, the bad ones included, whatever their key.
      if (MoveSlot m = PickBest(INT32_MIN, false)) return m;
      GenerateQuietStage(false);
      phase = PhaseQuietMoves;
      [[fallthrough]];
    case PhaseQuietMoves:
      while (cursor < end) {
        const MoveSlot m = moves[cursor++];
        if (!IsGiven(m, false)) return m;
      }
      phase = PhaseDone;
      return 0;
    default:
      return 0;
  }
}

MoveSlot MovePicker::NextQuiesce() {
  switch (phase) {
    case PhaseQsHashMove:
      phase = PhaseQsCaptureKiller1;
      // The phase has already moved on, so when there is no hash move the next step tries the
      // capture killers.
      if (moves[0] & 0xFFFF) return moves[0];
      [[fallthrough]];
    case PhaseQsCaptureKiller1:
      phase = PhaseQsCaptureKiller2;
      if (ValidKiller(captureKillers[0], KillerUse::Capture)) {
        captureKiller1Returned = 1;
        return captureKillers[0];
      }
      [[fallthrough]];
    case PhaseQsCaptureKiller2:
      phase = PhaseQsGenerateCaptures;
      // The second capture killer is skipped when it equals the first, so it is never returned
      // twice.
      if (ValidKiller(captureKillers[1], KillerUse::Capture) && !SameMove(captureKillers[1], captureKillers[0])) {
        captureKiller2Returned = 1;
        return captureKillers[1];
      }
      [[fallthrough]];
    case PhaseQsGenerateCaptures:
      GenerateCaptureStage();
      phase = PhaseQsGoodCaptures;
      [[fallthrough]];
    case PhaseQsGoodCaptures:
      // A floor of 1 leaves out captures keyed 0 or below, unless the side is in check.
      if (MoveSlot m = PickBest(1, true)) return m;
      // Quiet moves: answers to a check, or checks at the first quiescence ply when the
      // evaluation saw an attack on the enemy king.
      if (!inCheck && !(ply == QuiesceEntryPly && evalSlot >= 2)) {
        phase = PhaseDone;
        return 0;
      }
      phase = PhaseQsQuietKiller1;
      [[fallthrough]];
    case PhaseQsQuietKiller1:
      phase = PhaseQsQuietKiller2;
      if (ValidKiller(moves[1], KillerUse::Quiet)) {
        killer1Returned = 1;
        return moves[1];
      }
      [[fallthrough]];
    case PhaseQsQuietKiller2:
      phase = PhaseQsBadEvasions;
      if (ValidKiller(moves[2], KillerUse::Quiet) && !SameMove(moves[2], moves[1])) {
        killer2Returned = 1;
        return moves[2];
      }
      [[fallthrough]];
    case PhaseQsBadEvasions:
      // In check, the capturing evasions left below the floor come out before the quiet evasions.
      if (inCheck)
        if (MoveSlot m = PickBest(INT32_MIN, true)) return m;
      // In check this generates interpositions and king steps; otherwise it generates quiet
      // checks.
      GenerateQuietStage(true);
      phase = PhaseQsQuietMoves;
      [[fallthrough]];
    case PhaseQsQuietMoves:
      while (cursor < end) {
        const MoveSlot m = moves[cursor++];
        if (!IsGiven(m, true)) return m;
      }
      phase = PhaseDone;
      return 0;
    default:
      return 0;
  }
}

// Runs after the last returned move cut off. The phase shows which moves came before that move.
// For example, PhaseKiller2 means killer 1 cut off, so only the hash move came first. A hash-move
// cut-off leaves PhaseGenerateCaptures, and nothing is charged.
void MovePicker::ChargeCutoff() {
  auto charge = [](uint32_t move) {
    // Only quiet moves get a tried count; captures and empty slots are skipped.
    if ((move & 0xFFFF) && !IsCaptureMove(move)) HistoryTried(HistoryCellBefore(move));
  };
  switch (phase) {
    case PhaseGoodCaptures:
    case PhaseKiller2:  // killer 1 was the cut-off move
      charge(moves[0]);
      break;
    case PhaseBadCapturesStart:  // killer 2 was the cut-off move
      charge(moves[0]);
      if (killer1Returned) charge(moves[1]);
      break;
    case PhaseQuietMoves:
      charge(moves[0]);
      if (killer1Returned) charge(moves[1]);
      if (killer2Returned) charge(moves[2]);
      // The move at cursor - 1 is the cut-off move itself, so it is not charged.
      for (int i = quietStart; i < cursor - 1; ++i)
        if (!IsGiven(moves[i], false)) charge(moves[i]);
      break;
    default:
      break;
  }
}

void MovePicker::UpdateKillers(uint32_t move) {
  move &= 0xFFFF;
  // A repeated move leaves the killers unchanged. Otherwise killers A and B, after a cut-off by C,
  // become C and A.
  if (SameMove(move, moves[1])) return;
  moves[2] = moves[1];
  moves[1] = move;
}

void MovePicker::UpdateCaptureKillers(uint32_t move) {
  move &= 0xFFFF;
  // Shifts the capture killers the same way as UpdateKillers.
  if (SameMove(move, captureKillers[0])) return;
  captureKillers[1] = captureKillers[0];
  captureKillers[0] = move;
}
