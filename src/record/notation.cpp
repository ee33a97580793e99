#include "record/notation.h"

#include <cstdio>
#include <cstdlib>

const char* const ChineseFileNames[2][9] = {
    {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
    {"九", "八", "七", "六", "五", "四", "三", "二", "一"},
};

std::string MoveToChinese(const BoardArrays& board, uint32_t slot) {
  const int from = MoveFrom(slot), to = MoveTo(slot);
  if (!OnBoard[from] || !OnBoard[to]) return "?";  // no move, or not a move of this board
  const int piece = board.Board[from];
  if (piece >= NoPiece) return "?";
  const int colour = ColourOf(piece);
  const int fromX = BoardX(from), fromY = BoardY(from), toX = BoardX(to), toY = BoardY(to);
  const char* direction = "平";
  if (fromY != toY) {
    bool towardOwnBackRow = colour == Red ? toY > fromY : toY < fromY;
    direction = towardOwnBackRow ? "退" : "进";
  }
  std::string text = KindChineseNames[PieceKindOfId[piece]];
  text += ChineseFileNames[colour][fromX];
  text += direction;
  if (fromX == toX) text += std::to_string(std::abs(toY - fromY));
  else text += ChineseFileNames[colour][toX];
  return text;
}

std::string MoveToCoordinates(uint32_t slot) {
  char text[5];
  MoveToText(slot, text);
  return text;
}

namespace {

template <typename MoveText>
std::string LineText(std::span<const MoveSlot> line, int score, MoveText moveText) {
  std::string text;
  for (size_t i = 0; i < line.size(); ++i) {
    text += moveText(line[i]);
    if (i == 0) {
      text += '(';
      text += std::to_string(score);
      text += ')';
    }
    text += ' ';
  }
  return text;
}

}  // namespace

std::string PvToText(std::span<const MoveSlot> line, int score) {
  return LineText(line, score, MoveToCoordinates);
}

std::string PvToChinese(const BoardArrays& board, std::span<const MoveSlot> line, int score) {
  return LineText(line, score, [&board](uint32_t slot) { return MoveToChinese(board, slot); });
}
