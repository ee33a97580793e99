#include "ui/panel_model.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "book/book.h"
#include "common/text_format.h"
#include "record/notation.h"
#include "record/score_scale.h"
#include "ui/move_list.h"

namespace {

const char* SideName(int side) { return side == Red ? "红方" : "黑方"; }

std::string RolesText(const uint8_t (&plays)[2]) {
  if (plays[Red] && plays[Black]) return "计算机自己对弈";
  if (!plays[Red] && !plays[Black]) return "双方都由你走 (打谱)";
  return plays[Black] ? "你执红, 计算机执黑" : "你执黑, 计算机执红";
}

void FillBookMoves(const OverlayInputs& in, PanelModel& m) {
  if (!in.book || !in.board || !in.book->Created()) {
    m.bookNote = "没有开局库";
    return;
  }
  // The computer's think may be drawing its move from the book right now.
  if (in.activity == ThinkActivity::ComputerThinking) {
    m.bookNote = "计算机思考时不显示";
    return;
  }
  const std::vector<BookMove> moves = BookMovesFor(*in.book, *in.board);
  if (moves.empty()) {
    m.bookNote = "本局面在开局库中没有着法";
    return;
  }
  for (const BookMove& move : moves) m.bookCounted = m.bookCounted || move.counter != 0;
  for (const BookMove& move : moves) {
    std::string text = in.chineseNotation ? MoveToChinese(*in.board, move.move) : MoveToCoordinates(move.move);
    if (m.bookCounted) text += Format(" (计数%d)", int(move.counter));
    m.bookMoves.push_back(std::move(text));
  }
}

}  // namespace

std::string ScoreText(int32_t redScore) {
  const int32_t magnitude = std::abs(redScore);
  if (magnitude >= MateStoreLimit && magnitude <= MateValue) {
    const int moves = (MateValue - magnitude + 1) / 2;
    return Format("%s%d步杀", redScore > 0 ? "红方" : "黑方", moves);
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
  m.turnText = in.gameOver ? "棋局结束" : std::string("轮到") + SideName(m.sideToMove) + "走棋";
  m.rolesText = RolesText(computerPlays);
  for (int side : {Black, Red}) m.clockMs[side] = in.remainingMs[side];
  const int64_t used = std::max<int32_t>(0, in.clockUsedMs);
  m.clockMs[m.sideToMove] = int32_t(std::max<int64_t>(INT32_MIN, in.remainingMs[m.sideToMove] - used));
  m.clockRunning[m.sideToMove] = in.clockRunning;
  FillBookMoves(in, m);

  // While a think runs it writes the records above the displayed ply: only those below are
  // the game's for sure.
  m.thinking = in.activity != ThinkActivity::Idle;
  const int count = m.thinking ? std::min(in.gamePly, in.gameLength) : in.gameLength;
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
    std::string text = in.chineseNotation && board ? PvToChinese(*board, line, 0) : PvToText(line, 0);
    // The line's own score stands after its first move; the panel shows it above instead.
    const size_t mark = text.find("(0) ");
    if (mark != std::string::npos) text.replace(mark, 4, " ");
    m.bestLine = text;
  }
  return m;
}
