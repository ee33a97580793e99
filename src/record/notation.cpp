#include "record/notation.h"

#include <cstdio>
#include <cstdlib>

#include "rules/makemove.h"

const char* const ChineseFileNames[2][9] = {
    {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
    {"九", "八", "七", "六", "五", "四", "三", "二", "一"},
};

namespace {

// Rooks, knights, cannons and pawns may share a file with another of their kind. Advisors
// and bishops may too, but only one of the two can make any given move, so players keep the
// file for them.
bool NeedsTandemTag(int type) { return type == Rook || type == Knight || type == Cannon || type == Pawn; }

// Rows counted toward the opponent: Red advances to smaller y, Black to larger y.
int Forwardness(int colour, int y) { return colour == Red ? -y : y; }

const char* const FrontRearTags[2] = {"前", "后"};
const char* const ThreeTags[3] = {"前", "中", "后"};
const char* const CountedTags[5] = {"一", "二", "三", "四", "五"};

// The pieces of one kind and colour on file x, as rows.
int PiecesOnFile(const BoardArrays& board, int piece, int x, int (&rows)[5]) {
  const int kind = PieceKindOfId[piece];
  int n = 0;
  for (int y = 0; y < 10 && n < 5; ++y) {
    const int other = board.Board[SquareAt(x, y)];
    if (other < NoPiece && PieceKindOfId[other] == kind) rows[n++] = y;
  }
  return n;
}

}  // namespace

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
  const char* kindName = KindChineseNames[PieceKindOfId[piece]];
  std::string text;
  int rows[5];
  const int onFile = NeedsTandemTag(PieceTypeOfId[piece]) ? PiecesOnFile(board, piece, fromX, rows) : 1;
  if (onFile < 2) {
    text = kindName;
    text += ChineseFileNames[colour][fromX];
  } else {
    // Tandem pieces are told apart by their place counted from the front; the file is dropped.
    int ahead = 0;
    for (int i = 0; i < onFile; ++i)
      if (Forwardness(colour, rows[i]) > Forwardness(colour, fromY)) ++ahead;
    const char* tag = onFile == 2 ? FrontRearTags[ahead] : onFile == 3 ? ThreeTags[ahead] : CountedTags[ahead];
    // Pawns stacked on two files at once: the file names which stack, in place of the kind.
    bool otherStack = false;
    if (PieceTypeOfId[piece] == Pawn)
      for (int x = 0; x < 9 && !otherStack; ++x) {
        int otherRows[5];
        otherStack = x != fromX && PiecesOnFile(board, piece, x, otherRows) >= 2;
      }
    text = tag;
    text += otherStack ? ChineseFileNames[colour][fromX] : kindName;
  }
  text += direction;
  if (fromX == toX) text += std::to_string(std::abs(toY - fromY));
  else text += ChineseFileNames[colour][toX];
  return text;
}

namespace {

// Files counted from the mover's right: Red's x = 8 is its file 1, Black's x = 0 its file 1.
char WxfFile(int colour, int x) { return char('0' + (colour == Red ? 9 - x : x + 1)); }

// The piece's part of a WXF move (two characters): its letter and file, or the tandem forms.
std::string WxfPiece(const BoardArrays& board, int piece, int fromX, int fromY) {
  static constexpr char letters[7] = {'K', 'A', 'E', 'H', 'R', 'C', 'P'};
  const int colour = ColourOf(piece), type = PieceTypeOfId[piece];
  const char letter = letters[type], file = WxfFile(colour, fromX);
  int rows[5];
  const int onFile = NeedsTandemTag(type) ? PiecesOnFile(board, piece, fromX, rows) : 1;
  if (onFile < 2) return {letter, file};
  int ahead = 0;
  for (int i = 0; i < onFile; ++i)
    if (Forwardness(colour, rows[i]) > Forwardness(colour, fromY)) ++ahead;
  const int behind = onFile - 1 - ahead;
  // The front one +, the rear one -, a middle pawn keeps its file; of four or five pawns the
  // outermost are ++ and --.
  char mark = file;
  if (ahead == 0) mark = '+';
  else if (behind == 0) mark = '-';
  else if (onFile >= 4 && ahead == 1) mark = '+';
  else if (onFile >= 4 && behind == 1) mark = '-';
  if (type == Pawn) {
    for (int x = 0; x < 9; ++x) {
      int otherRows[5];
      // Pawns stacked on two files: the file tells the stacks apart, in place of the letter.
      if (x != fromX && PiecesOnFile(board, piece, x, otherRows) >= 2) return {file, mark};
    }
    if (onFile >= 4 && (ahead == 0 || behind == 0)) return {mark, mark};
  }
  return {letter, mark};
}

}  // namespace

uint8_t WxfNotation = 0;

std::string MoveToWxf(const BoardArrays& board, uint32_t slot) {
  const int from = MoveFrom(slot), to = MoveTo(slot);
  if (!OnBoard[from] || !OnBoard[to]) return "?";
  const int piece = board.Board[from];
  if (piece >= NoPiece) return "?";
  const int colour = ColourOf(piece), type = PieceTypeOfId[piece];
  const int fromX = BoardX(from), fromY = BoardY(from), toX = BoardX(to), toY = BoardY(to);
  std::string text = WxfPiece(board, piece, fromX, fromY);
  if (fromY == toY) {
    text += '.';
    text += WxfFile(colour, toX);
    return text;
  }
  const bool forward = Forwardness(colour, toY) > Forwardness(colour, fromY);
  text += forward ? '+' : '-';
  // Pieces that move straight count their steps; the diagonal ones name the file they reach.
  const bool straight = type == King || type == Rook || type == Cannon || type == Pawn;
  text += straight ? char('0' + std::abs(toY - fromY)) : WxfFile(colour, toX);
  return text;
}

std::string MoveToNative(const BoardArrays& board, uint32_t slot) {
  return WxfNotation ? MoveToWxf(board, slot) : MoveToChinese(board, slot);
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

bool AdvanceBoard(BoardArrays& board, uint32_t slot) {
  const int from = MoveFrom(slot), to = MoveTo(slot);
  const int piece = board.Board[from], target = board.Board[to];
  if (!OnBoard[from] || !OnBoard[to] || piece >= NoPiece) return false;
  if (target < NoPiece && ColourOf(target) == ColourOf(piece)) return false;
  const uint8_t sideToMove = board.SideToMove;
  board.SideToMove = uint8_t(ColourOf(piece));
  const uint32_t move = slot & 0xFFFFu;
  if (MakeMoveOnBoard(&move, board)) {
    board.SideToMove = sideToMove;
    return false;
  }
  board.SideToMove ^= 1;
  return true;
}

std::string PvToText(std::span<const MoveSlot> line, int score) {
  return LineText(line, score, MoveToCoordinates);
}

namespace {

std::string PvNamed(const BoardArrays& board, std::span<const MoveSlot> line, int score,
                    std::string (*name)(const BoardArrays&, uint32_t)) {
  // Each move is named on the board it is played on, so the line is played along on a copy.
  BoardArrays played = board;
  bool following = true;
  return LineText(line, score, [&played, &following, name](uint32_t slot) {
    // Past a move that cannot be played, a name would be read on a board the line never reaches.
    if (!following) return std::string("?");
    std::string text = name(played, slot);
    following = AdvanceBoard(played, slot);
    return text;
  });
}

}  // namespace

std::string PvToChinese(const BoardArrays& board, std::span<const MoveSlot> line, int score) {
  return PvNamed(board, line, score, MoveToChinese);
}

std::string PvToNative(const BoardArrays& board, std::span<const MoveSlot> line, int score) {
  return PvNamed(board, line, score, MoveToNative);
}
