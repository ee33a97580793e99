#include "record/board_diagram.h"

#include <cstdio>

#include "rules/fen.h"

std::string BoardDiagram(const BoardArrays& board, int orientation) {
  std::string text = "\nStep " + std::to_string(Position.GamePly) + "\n   ";
  for (char file = 'a'; file <= 'i'; ++file) {
    text += file;
    text += "  ";
  }
  for (int i = 0; i < 10; ++i) {
    int digit = orientation == 0 ? i : 9 - i;  // row digit 0 is Red's back row
    int y = 9 - digit;
    text += "\n " + std::to_string(digit) + " ";
    for (int x = 0; x < 9; ++x) {
      int id = board.Board[SquareAt(x, y)];
      if (id >= NoPiece) text += " + ";
      else text += std::string(KindChineseNames[PieceKindOfId[id]]) + " ";
    }
  }
  return text + KeyText(Position.CurrentRecord->key);
}

bool AppendBoardDiagram(const std::string& path, const BoardArrays& board, int orientation) {
  FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return false;
  std::string text = BoardDiagram(board, orientation);
  bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && written;
}
