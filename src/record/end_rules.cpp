#include "record/end_rules.h"

#include <string>
#include <utility>

#include "common/messages.h"
#include "common/shown_text.h"
#include "record/game_record.h"
#include "record/record_seams.h"
#include "record/score_scale.h"
#include "rules/movegen.h"
#include "rules/position.h"

const char* const GameOverTitle = MarkText("Messages", "棋局结束");
const char* const NoProgressText = MarkText("Messages", "60回合不变(没有吃子或进兵)和棋");
const char* const EngineResignsText = MarkText("Messages", "计算机认输");

namespace {

const char* const MatedTitle = MarkText("Messages", "计算机宣告胜利!棋局结束,");
const char* const TooLongText = MarkText("Messages", "回合数量太多,演示结束,和棋,按F2重新开始,F5重新演示");
const char* const RedWinsText = MarkText("Messages", "演示结束,红胜,按F2重新开始,F5重新演示");
const char* const BlackWinsText = MarkText("Messages", "演示结束,黑胜,按F2重新开始,F5重新演示");
const char* const DemonstrationDrawText = MarkText("Messages", "演示结束,和棋,按F2重新开始,F5重新演示");
const char* const DrawOfferTitle = MarkText("Messages", "向计算机求和");
const char* const DrawAgreedText = MarkText("Messages", "计算机同意和棋");
const char* const DrawRefusedText = MarkText("Messages", "计算机不同意和棋.");

// The engine agrees to a draw only when it stands worse than this.
constexpr int32_t DrawAcceptScore = -25;

}  // namespace

const char* SideName(int side) { return side == Red ? "红" : "黑"; }

void StopAfterResignation(uint8_t (&computerPlays)[2]) {
  const int side = Position.SideToMove & 1;
  if (computerPlays[0] && computerPlays[1]) {
    computerPlays[side] = 0;
  } else {
    std::swap(computerPlays[0], computerPlays[1]);
  }
}

bool EngineResigns(int32_t score, uint8_t (&computerPlays)[2]) {
  if (score > -MateValue) return false;
  RefreshDisplayPosition();
  DrawGameFrame();  // the board the engine gives up on is on screen before it says so
  ShowStatement((Position.SideToMove & 1) == Red ? ShownText("Messages", "红方认输") : ShownText("Messages", "黑方认输"),
                ShownText("Messages", GameOverTitle));
  StopAfterResignation(computerPlays);
  return true;
}

bool PlayerIsMated(const uint8_t (&computerPlays)[2]) {
  if (!PlayerToMove(computerPlays) || !HasNoLegalMove(Position.SideToMove)) return false;
  ShowStatement(Position.SideToMove == Red ? ShownText("Messages", "红方被将死") : ShownText("Messages", "黑方被将死"),
                ShownText("Messages", MatedTitle));
  return true;
}

bool NoProgressReached() {
  return Position.GamePly > 0 && Position.MoveStack()[Position.GamePly - 1].quietCount > NoProgressLimit;
}

bool StopOnNoProgress(uint8_t (&computerPlays)[2]) {
  if (!NoProgressReached()) return false;
  computerPlays[Position.SideToMove & 1] = 0;
  return true;
}

bool EndIfTooLong(uint8_t (&computerPlays)[2]) {
  if (Position.GamePly < MaxGamePly) return false;
  ClearPosition();
  RefreshDisplayPosition();
  DrawGameFrame();
  ShowStatement(ShownText("Messages", TooLongText), ShownText("Messages", GameOverTitle));
  computerPlays[Position.SideToMove & 1] = 0;
  return true;
}

bool DemonstrationDecided(int32_t score, int mover) {
  if (score > -MateStoreLimit && score < MateStoreLimit) return false;
  // A positive score is a win for the side that has just moved.
  const int winner = score > 0 ? mover : mover ^ 1;
  ShowStatement(ShownText("Messages", winner == Red ? RedWinsText : BlackWinsText),
                ShownText("Messages", GameOverTitle));
  return true;
}

void EndDemonstration(uint8_t (&computerPlays)[2]) {
  computerPlays[DisplayPosition.SideToMove & 1] = 0;
  if (Position.GamePly >= DemonstrationDrawPly)
    ShowStatement(ShownText("Messages", DemonstrationDrawText), ShownText("Messages", GameOverTitle));
}

bool OfferDraw(int32_t lastEngineScore) {
  if (lastEngineScore >= DrawAcceptScore) {
    ShowStatement(ShownText("Messages", DrawRefusedText), ShownText("Messages", DrawOfferTitle));
    return false;
  }
  HaltEngine();
  if (!AskYesNo(ShownText("Messages", DrawAgreedText), ShownText("Messages", DrawOfferTitle))) return false;
  NewGamePosition();
  UnsavedMoves = false;
  DrawGameFrame();
  return true;
}
