#include "record/game_record.h"

#include <cstdlib>

#include "common/messages.h"
#include "common/shown_text.h"
#include "record/board_diagram.h"
#include "record/end_rules.h"
#include "record/record_seams.h"
#include "record/score_scale.h"
#include "rules/makemove.h"
#include "rules/movegen.h"

bool UnsavedMoves = false;

namespace {

MoveRecord& RecordAt(int ply) { return Position.MoveStack()[ply]; }

// The live position is the game position: no search move and no pondered reply on it.
bool AtGamePosition() { return Position.CurrentRecord == Position.MoveStack() + Position.GamePly; }

// Whether the move can be entered here: the player's-move test without the king test,
// which MakeMove does.
bool CanEnter(uint32_t slot) {
  return Position.GamePly < MaxGamePly && AtGamePosition() &&
         IsPlayerMoveValid(slot, Position, Position.SideToMove, false);
}

MoveSound SoundOf(const MoveRecord& r, MoveSound quiet) {
  if (r.givesCheck) return MoveSound::Check;
  if (r.captured != NoPiece) return MoveSound::Eat;
  return quiet;
}

}  // namespace

int32_t QuietCountOf(const BoardArrays& before, uint32_t slot, int ply) {
  if (ply <= 0) return 0;
  const int from = MoveFrom(slot), to = MoveTo(slot);
  const int piece = before.Board[from];
  if (before.Board[to] < NoPiece) return 0;
  if (piece < NoPiece && PieceTypeOfId[piece] == Pawn && std::abs(to - from) == 16) return 0;
  return RecordAt(ply - 1).quietCount + 1;
}

bool PlayerToMove(const uint8_t (&computerPlays)[2]) { return !computerPlays[DisplayPosition.SideToMove & 1]; }

bool RecordPlayerMove(uint32_t slot) {
  if (!CanEnter(slot)) return false;
  const int ply = Position.GamePly;
  const int32_t quiet = QuietCountOf(Position, slot, ply);
  if (MakeMove(&slot)) return false;
  MoveRecord& r = RecordAt(ply);
  r.score = ply > 0 ? RecordAt(ply - 1).score : 0;
  r.quietCount = quiet;
  RefreshDisplayPosition();
  PlayMoveSound(SoundOf(r, MoveSound::YesSir));
  Position.GamePly = Position.GameLength = ply + 1;
  UnsavedMoves = true;
  if (DiagramsOn()) AppendBoardDiagram("chess.txt", DisplayPosition, 0);
  return true;
}

void RecordPonderedMove(const BoardArrays& before) {
  const int ply = Position.GamePly;
  if (ply >= MaxGamePly) return;
  MoveRecord& r = RecordAt(ply);
  r.score = ply > 0 ? RecordAt(ply - 1).score : 0;
  r.quietCount = QuietCountOf(before, r.move, ply);
  Position.GamePly = Position.GameLength = ply + 1;
  UnsavedMoves = true;
}

bool PlayEngineMove(uint32_t slot, int32_t score) {
  const int mover = Position.SideToMove;
  ChargeEngineClock(mover);
  if ((slot & 0xFFFF) == 0) {
    // Nothing to enter: a placeholder record would break the record's replay.
    if (score < -WinValue)
      ShowStatement(ShownText("Messages", EngineResignsText), ShownText("Messages", GameOverTitle));
    return false;
  }
  if (!CanEnter(slot)) return false;
  const int ply = Position.GamePly;
  const int32_t quiet = QuietCountOf(Position, slot, ply);
  if (MakeMove(&slot)) return false;
  MoveRecord& r = RecordAt(ply);
  r.score = mover == Red ? -score : score;
  r.quietCount = quiet;
  RefreshDisplayPosition();
  Position.GamePly = Position.GameLength = ply + 1;
  UnsavedMoves = true;
  if (quiet > NoProgressLimit) {
    DrawGameFrame();  // the move that draws the game is on screen before the draw is announced
    ShowStatement(ShownText("Messages", NoProgressText), ShownText("Messages", GameOverTitle));
  }
  return r.givesCheck != 0;
}

bool ReplayRound(const uint8_t (&computerPlays)[2], uint32_t& highlightMove) {
  if (!PlayerToMove(computerPlays) || Position.GamePly >= Position.GameLength - 1) return false;
  HaltEngine();
  if (!AtGamePosition()) return false;
  for (int i = 0; i < 2; ++i) {
    MoveRecord& r = RecordAt(Position.GamePly);
    uint32_t slot = r.move;
    // Loading checked these moves; one that no longer fits the board ends the replay.
    if (!IsPlayerMoveValid(slot, Position, Position.SideToMove, false) || MakeMove(&slot)) break;
    PlayMoveSound(SoundOf(r, MoveSound::MoveHint));
    ++Position.GamePly;
    RefreshDisplayPosition();
    DrawGameFrame();
  }
  highlightMove = Position.GamePly > 0 ? RecordAt(Position.GamePly - 1).move : 0;
  RefreshDisplayPosition();
  DrawGameFrame();
  PlayMoveSound(MoveSound::MoveHint);
  if (Position.GamePly == Position.GameLength) ResumePondering();
  return true;
}

bool TakeBackRound(const uint8_t (&computerPlays)[2], uint32_t& highlightMove) {
  if (!PlayerToMove(computerPlays) || Position.GamePly < 2) return false;
  HaltEngine();
  if (!AtGamePosition()) return false;
  for (int i = 0; i < 2; ++i) {
    UnmakeMove();
    --Position.GamePly;
    RefreshDisplayPosition();
    DrawGameFrame();
    PlayMoveSound(MoveSound::MoveHint);
  }
  highlightMove = Position.GamePly > 0 ? RecordAt(Position.GamePly - 1).move : 0;
  return true;
}

void RecomputeRecordValues() {
  const int ply = Position.GamePly, length = Position.GameLength;
  for (; Position.GamePly > 0; --Position.GamePly) UnmakeMove();
  // At the first record the value is counted for Red (the record's rule for ply 0).
  int32_t value = 0;
  for (int id = 0; id < 32; ++id)
    if (const int sq = Position.PieceSquare[id]; sq != 0)
      value += ColourOf(PieceId(id)) == Red ? PieceSquareValue[(id << 8) | sq] : -PieceSquareValue[(id << 8) | sq];
  Position.MoveStack()[0].value = value;
  // Replaying writes each next record's value; every other field comes out as it was.
  while (Position.GamePly < length) {
    if (MakeMove(&Position.MoveStack()[Position.GamePly].move)) break;
    ++Position.GamePly;
  }
  while (Position.GamePly > ply) {
    UnmakeMove();
    --Position.GamePly;
  }
}
