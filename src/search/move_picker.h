#pragma once
// Move ordering: one staged, lazily generating picker per ply (hash move, good captures,
// killers, other captures, quiet moves by history), the capture-score table and the
// history table.
#include <cstdint>

#include "rules/evasions.h"
#include "search/search.h"

// ---- Capture scores: [moving id][captured id, 32 for none][target square] ----
extern int16_t CaptureScore[32][33][256];
void InitCaptureScores();
// Score of the move in the current position (before it is made).
inline int32_t CaptureScoreOf(uint32_t move) {
  const int from = MoveFrom(move), to = MoveTo(move);
  return CaptureScore[ThisPosition().Board[from] & 31][ThisPosition().Board[to] > 32 ? 32 : ThisPosition().Board[to]][to];
}
inline bool IsCaptureMove(uint32_t move) { return ThisPosition().Board[MoveTo(move)] != NoPiece; }

// ---- History ----
struct HistoryCounter {
  uint32_t score;
  uint16_t good;
  uint16_t tried;
};
constexpr int HistoryCells = 32 * 128;
extern constinit thread_local HistoryCounter HistoryTable[HistoryCells];  // each search thread its own
constexpr uint32_t HistoryScoreLimit = 32767;
constexpr uint16_t HistoryTriedLimit = 16384;

void AllocateHistoryTable();
void ClearHistory();
// Cell of a move by its moving piece, the piece it captures (32 for none) and its target.
inline int HistoryCell(int piece, int captured, int to) {
  const int index = SquareIndex90[to];
  const int target = captured >= 32 ? index : 90 + (captured * index) % 38;
  return (piece & 31) * 128 + target;
}
// The cell of a move about to be made in the current position.
inline int HistoryCellBefore(uint32_t move) {
  return HistoryCell(ThisPosition().Board[MoveFrom(move)], ThisPosition().Board[MoveTo(move)], MoveTo(move));
}
void HistoryAdd(int cell, int depth);
void HistoryGood(int cell);
void HistoryTried(int cell);
// good x 16384 / tried of the move just made (MovingPiece holds its piece).
int32_t HistoryRatioAfterMake();

// ---- The picker ----
// Main-search stages; the value is the stage the next call runs.
enum PickerPhase : int32_t {
  PhaseHashMove = 0,
  PhaseGenerateCaptures = 1,
  PhaseGoodCaptures = 2,
  PhaseKiller1 = 3,
  PhaseKiller2 = 4,
  PhaseBadCapturesStart = 5,
  PhaseBadCaptures = 6,
  PhaseQuietMoves = 7,
  // Quiescence stages.
  PhaseQsHashMove = 8,
  PhaseQsCaptureKiller1 = 9,
  PhaseQsCaptureKiller2 = 10,
  PhaseQsGenerateCaptures = 11,
  PhaseQsGoodCaptures = 12,
  PhaseQsQuietKiller1 = 13,
  PhaseQsQuietKiller2 = 14,
  PhaseQsBadEvasions = 15,
  PhaseQsGenerateQuiet = 16,
  PhaseQsQuietMoves = 17,
  PhaseDone = 18,
};

constexpr int PickerSlots = 405;
constexpr int FirstGeneratedSlot = 3;

struct MovePicker {
  int32_t phase;
  int32_t cursor;
  int32_t end;
  int32_t quietStart;
  uint8_t sorted;
  int16_t ply;
  uint8_t inCheck;
  int32_t evalSlot;  // king-attack count left by Evaluate in Quiesce
  int32_t kingCaptureCount;
  MoveSlot kingCaptures[MaxCheckers];
  MoveSlot moves[PickerSlots];  // 0 hash move, 1 and 2 killers, generated moves from 3
  MoveSlot captureKillers[2];
  uint8_t killer1Returned;
  uint8_t killer2Returned;
  uint8_t captureKiller1Returned;
  uint8_t captureKiller2Returned;
  MoveSlot singularMove;

  void Init(uint32_t hashMove);
  // checkMode: the side to move is in check and answers it instead of standing pat.
  void InitQuiesce(uint32_t hashMove, bool checkMode);
  // The next move word, or 0 when the node has no more moves.
  MoveSlot Next();
  MoveSlot NextQuiesce();
  // A cut-off by a quiet or weak move: every quiet move handed out before it gets a try.
  void ChargeCutoff();
  void UpdateKillers(uint32_t move);
  void UpdateCaptureKillers(uint32_t move);

 private:
  void GenerateCaptureStage();
  void ReorderByExchange(MoveSlot* list, int n);
  enum class KillerUse { NotGoodCapture, Capture, Quiet };
  MoveSlot PickBest(int32_t floor, bool quiesce);
  void GenerateQuietStage(bool quiesce);
  bool ValidKiller(uint32_t killer, KillerUse use) const;
  bool IsGiven(uint32_t move, bool quiesce) const;
};

extern constinit thread_local MovePicker MovePickers[MaxPly];  // each search thread its own
// At start-up: every picker learns its ply.
void InitMovePickers();
// At the start of a think: killers and singular moves of every ply are forgotten (and every
// picker of the thread knows its ply, for a thread that has not searched before).
void ResetKillers();
