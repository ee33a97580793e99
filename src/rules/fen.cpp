#include "rules/fen.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/shown_text.h"
#include "common/text_format.h"
#include "rules/attack.h"

namespace {

// Type of a piece letter (either case), or -1.
int TypeOfLetter(char ch) {
  switch (std::toupper(static_cast<unsigned char>(ch))) {
    case 'K': return King;
    case 'A': return Advisor;
    case 'B': case 'E': return Bishop;
    case 'N': case 'H': return Knight;
    case 'R': return Rook;
    case 'C': return Cannon;
    case 'P': return Pawn;
    default: return -1;
  }
}

}  // namespace

std::string BoardFen(const BoardArrays& b) {
  std::string out;
  for (int row = 3; row <= 12; ++row) {
    int empty = 0;
    for (int file = 3; file <= 11; ++file) {
      int id = b.Board[row * 16 + file];
      if (id == NoPiece) { ++empty; continue; }
      if (empty) out += char('0' + empty);
      empty = 0;
      char letter = PieceLetters[PieceTypeOfId[id]];
      out += ColourOf(id) == Red ? letter : char(std::tolower(letter));
    }
    if (empty) out += char('0' + empty);
    out += '/';
  }
  out.back() = ' ';
  out += b.SideToMove == Red ? 'w' : 'b';
  return out;
}

const char* WritePositionFen() {
  static char buffers[2][128];
  static int which = 0;
  which ^= 1;
  const std::string text = BoardFen(ThisPosition());
  text.copy(buffers[which], text.size());
  buffers[which][text.size()] = '\0';
  return buffers[which];
}

bool SaveFenFile(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  const char* text = WritePositionFen();
  bool ok = std::fputs(text, f) >= 0;
  return std::fclose(f) == 0 && ok;
}

void SetPositionFromFen(const char* text, bool upsideDown) {
  ThisPosition().GamePly = 0;
  ThisPosition().CurrentRecord = ThisPosition().MoveStack();
  ClearPosition();
  MoveRecord& root = ThisPosition().MoveStack()[0];
  root.quietCount = 0;
  root.lastIrreversible = &root;
  if (!text || !*text) {
    ThisPosition().GameLength = 0;
    return;
  }
  uint8_t nextId[2][7];
  for (int side = 0; side < 2; ++side)
    for (int type = 0; type < 7; ++type) nextId[side][type] = KindFirstPiece[side * 7 + type];

  const char* p = text;
  if (*p != ' ') {
    int x = 0, rowCounter = 0;
    for (; *p && *p != ' '; ++p) {
      char ch = *p;
      if (ch == '/') {
        x = 0;
        if (++rowCounter == 10) { ++p; break; }
        continue;
      }
      if (ch >= '1' && ch <= '9') {
        x += ch - '0';
        if (x > 8) x = 9;  // never past the row end
        continue;
      }
      bool letter = std::isalpha(static_cast<unsigned char>(ch));
      if (!letter && !upsideDown) continue;
      if (x <= 8) {
        int type = letter ? TypeOfLetter(ch) : -1;
        bool upper = std::isupper(static_cast<unsigned char>(ch));
        int side = upper != upsideDown ? Red : Black;
        int y = upsideDown ? 9 - rowCounter : rowCounter;
        int kind = side * 7 + type;
        if (type >= 0 && nextId[side][type] < KindFirstPiece[kind + 1] && KindMayStand(kind, SquareAt(x, y))) {
          PlacePiece(nextId[side][type]++, x, y);
        }
        ++x;
      }
    }
    // Skip to the side letter.
    while (*p && *p != ' ') ++p;
  }
  char sideLetter = *p == ' ' ? p[1] : '\0';
  bool redLetter = sideLetter == 'w' || sideLetter == 'r';
  ThisPosition().SideToMove = redLetter != upsideDown ? Red : Black;
  if (ThisPosition().SideToMove == Black) {
    root.key ^= SideKey;
    root.value = -root.value;  // PlacePiece counted it for Red
  }
  ThisPosition().GameLength = ThisPosition().GamePly;
  ThisPosition().CurrentRecord[-1].givesCheck = IsAttackingKing(ThisPosition().SideToMove ^ 1);
  RefreshDisplayPosition();
}

bool LoadFenFile(const std::string& path, bool upsideDown, std::string* reason) {
  std::string why;
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) {
    if (reason) *reason = ShownText("Fen", "the file cannot be opened");
    return false;
  }
  char board[128] = "", side[8] = "";
  int got = std::fscanf(f, "%127s %7s", board, side);
  std::fclose(f);
  if (got < 1) board[0] = '\0';
  std::string text = std::string(board) + " " + side;
  // A game must never be replaced by a position without kings or with pieces where none can go.
  if (!CheckFenText(text, why)) {
    if (reason) *reason = why;
    return false;
  }
  SetPositionFromFen(text.c_str(), upsideDown);
  return true;
}

bool CheckFenText(const std::string& text, std::string& reason) {
  size_t blank = text.find(' ');
  std::string boardPart = text.substr(0, blank);
  std::string sidePart = blank == std::string::npos ? "" : text.substr(blank + 1);
  while (!sidePart.empty() && sidePart.front() == ' ') sidePart.erase(0, 1);
  sidePart = sidePart.substr(0, sidePart.find(' '));
  if (sidePart != "w" && sidePart != "b" && sidePart != "r") {
    reason = ShownText("Fen", "the side to move must be w or b");
    return false;
  }
  int row = 0, x = 0, count[14] = {};
  static constexpr int maxCount[7] = {1, 2, 2, 2, 2, 2, 5};
  for (char ch : boardPart) {
    if (ch == '/') {
      if (x != 9) {
        reason = Format(ShownText("Fen", "row %d does not have nine points").c_str(), row + 1);
        return false;
      }
      if (++row > 9) {
        reason = ShownText("Fen", "more than ten rows");
        return false;
      }
      x = 0;
      continue;
    }
    if (ch >= '1' && ch <= '9') { x += ch - '0'; }
    else {
      int type = TypeOfLetter(ch);
      if (type < 0) {
        reason = Format(ShownText("Fen", "unknown piece letter '%c'").c_str(), ch);
        return false;
      }
      int side = std::isupper(static_cast<unsigned char>(ch)) ? Red : Black;
      int kind = side * 7 + type;
      if (x <= 8 && !KindMayStand(kind, SquareAt(x, row))) {
        reason = Format(ShownText("Fen", "a piece '%c' cannot stand on %c%c").c_str(), ch, char('a' + x),
                        char('9' - row));
        return false;
      }
      if (++count[kind] > maxCount[type]) {
        reason = Format(ShownText("Fen", "too many pieces '%c'").c_str(), ch);
        return false;
      }
      ++x;
    }
    if (x > 9) {
      reason = Format(ShownText("Fen", "row %d has more than nine points").c_str(), row + 1);
      return false;
    }
  }
  if (row != 9 || x != 9) {
    reason = ShownText("Fen", "the board must have ten rows of nine points");
    return false;
  }
  if (count[King] != 1 || count[7 + King] != 1) {
    reason = ShownText("Fen", "each side needs exactly one king");
    return false;
  }
  // The side that has just moved may not be left in check.
  PositionState savedPosition = ThisPosition();
  BoardArrays savedDisplay = DisplayPosition;
  SetPositionFromFen(text.c_str(), false);
  bool moverInCheck = IsAttackingKing(ThisPosition().SideToMove);
  ThisPosition() = savedPosition;
  DisplayPosition = savedDisplay;
  if (moverInCheck) {
    reason = ShownText("Fen", "the side not to move is in check");
    return false;
  }
  return true;
}

std::string KeyText(ZobristKey key) {
  char text[20];
  std::snprintf(text, sizeof text, "%8x%8x", KeyHigh(key), KeyLow(key));
  return text;
}
