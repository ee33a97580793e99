#include "ui/panel_model.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "book/book.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "record/notation.h"
#include "record/score_scale.h"
#include "ui/move_list.h"

namespace {

std::string RolesText(const uint8_t (&plays)[2]) {
  if (plays[Red] && plays[Black]) return ShownText("Panel", "计算机自己对弈");
  if (!plays[Red] && !plays[Black]) return ShownText("Panel", "双方都由你走 (打谱)");
  return plays[Black] ? ShownText("Panel", "你执红, 计算机执黑") : ShownText("Panel", "你执黑, 计算机执红");
}

void FillBookMoves(const OverlayInputs& in, PanelModel& m) {
  if (!in.book || !in.board || !in.book->Created()) {
    m.bookNote = ShownText("Panel", "没有开局库");
    return;
  }
  // The computer's think may be drawing its move from the book right now.
  if (in.activity == ThinkActivity::ComputerThinking) {
    m.bookNote = ShownText("Panel", "计算机思考时不显示");
    return;
  }
  const std::vector<BookMove> moves = BookMovesFor(*in.book, *in.board);
  if (moves.empty()) {
    m.bookNote = ShownText("Panel", "本局面在开局库中没有着法");
    return;
  }
  for (const BookMove& move : moves) m.bookCounted = m.bookCounted || move.counter != 0;
  for (const BookMove& move : moves) {
    std::string text = in.chineseNotation ? MoveToNative(*in.board, move.move) : MoveToCoordinates(move.move);
    if (m.bookCounted) text += Format(ShownText("Panel", " (计数%d)").c_str(), int(move.counter));
    m.bookMoves.push_back(std::move(text));
  }
}

}  // namespace

std::string ScoreText(int32_t redScore) {
  const int32_t magnitude = std::abs(redScore);
  if (magnitude >= MateStoreLimit && magnitude <= MateValue) {
    const int moves = (MateValue - magnitude + 1) / 2;
    return Format((redScore > 0 ? ShownText("Panel", "红方%d步杀") : ShownText("Panel", "黑方%d步杀")).c_str(), moves);
  }
  return Format("%+d", int(redScore));
}

std::string ClockText(int32_t ms) {
  // Whole seconds left, counted up: a full clock reads its full time until a second has gone.
  const bool spent = ms < 0;
  const int64_t seconds = spent ? -int64_t(ms) / 1000 : (int64_t(ms) + 999) / 1000;
  return Format("%s%02d:%02d", spent ? "-" : "", int(seconds / 60), int(seconds % 60));
}

PanelModel BuildPanelModel(const OverlayInputs& in, const uint8_t (&computerPlays)[2]) {
  PanelModel m;
  m.sideToMove = in.board ? in.board->SideToMove & 1 : Red;
  m.gameOver = in.gameOver;
  m.turnText = in.gameOver               ? ShownText("Panel", "棋局结束")
               : m.sideToMove == Red ? ShownText("Panel", "轮到红方走棋")
                                     : ShownText("Panel", "轮到黑方走棋");
  m.rolesText = RolesText(computerPlays);
  for (int side : {Black, Red}) m.clockMs[side] = in.remainingMs[side];
  const int64_t used = std::max<int32_t>(0, in.clockUsedMs);
  m.clockMs[m.sideToMove] = int32_t(std::max<int64_t>(INT32_MIN, in.remainingMs[m.sideToMove] - used));
  m.clockRunning[m.sideToMove] = in.clockRunning;
  FillBookMoves(in, m);

  // While a think runs it writes the records above the displayed ply: only those below are
  // the game's for sure, unless the records are a settled copy.
  m.thinking = in.activity != ThinkActivity::Idle;
  const int count = m.thinking && !in.recordsSettled ? std::min(in.gamePly, in.gameLength) : in.gameLength;
  m.currentPly = std::min(in.gamePly, count);
  if (in.board) {
    m.moves = GameMoveTexts(*in.board, in.records, m.currentPly, count, in.chineseNotation);
    m.firstSide = (m.currentPly % 2 == 0) ? m.sideToMove : 1 - m.sideToMove;
  }

  const ThinkReport& think = in.runningThink;
  if (m.thinking && (think.bestMove & 0xFFFF)) {
    // A ponder think with a predicted reply searches the position after it: the other side's.
    const bool afterReply = in.activity == ThinkActivity::Pondering && in.ponderMove;
    const int rootSide = afterReply ? 1 - m.sideToMove : m.sideToMove;
    m.hasEval = true;
    m.redScore = rootSide == Red ? think.rootScore : -think.rootScore;
    m.depth = think.depthReached;
    m.evalText = ScoreText(m.redScore);
    std::span<const MoveSlot> line(think.pv.moves, std::min<size_t>(think.pv.count, MaxPly));
    BoardArrays root;
    const BoardArrays* board = in.board;
    if (board && afterReply) {
      root = *board;
      board = AdvanceBoard(root, in.ponderMove) ? &root : nullptr;
    }
    std::string text = in.chineseNotation && board ? PvToNative(*board, line, 0) : PvToText(line, 0);
    // The line's own score stands after its first move; the panel shows it above instead.
    const size_t mark = text.find("(0) ");
    if (mark != std::string::npos) text.replace(mark, 4, " ");
    m.bestLine = text;
  }
  return m;
}
