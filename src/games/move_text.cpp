#include "games/move_text.h"

#include <cstdlib>

#include "games/text_encoding.h"
#include "record/notation.h"
#include "rules/makemove.h"
#include "rules/movegen.h"

namespace {

// Canonical form shared by both notations: [tag] letter file-or-tag op target, in ASCII.
// Tags: f front, m middle, r rear; ops: + forward, - back, . sideways.
char PieceLetter(char32_t cp) {
  switch (cp) {
    case U'帅': case U'帥': case U'将': case U'將': case U'K': case U'k': return 'K';
    case U'仕': case U'士': case U'A': case U'a': return 'A';
    case U'相': case U'象': case U'B': case U'b': case U'E': case U'e': return 'B';
    case U'马': case U'馬': case U'傌': case U'犸': case U'N': case U'n': case U'H': case U'h': return 'N';
    case U'车': case U'車': case U'俥': case U'砗': case U'R': case U'r': return 'R';
    case U'炮': case U'砲': case U'包': case U'C': case U'c': return 'C';
    case U'兵': case U'卒': case U'P': case U'p': return 'P';
    default: return 0;
  }
}

char Digit(char32_t cp) {
  if (cp >= U'1' && cp <= U'9') return char('0' + (cp - U'0'));
  if (cp >= U'１' && cp <= U'９') return char('1' + (cp - U'１'));
  static constexpr char32_t numerals[9] = {U'一', U'二', U'三', U'四', U'五', U'六', U'七', U'八', U'九'};
  for (int k = 0; k < 9; ++k)
    if (cp == numerals[k]) return char('1' + k);
  return 0;
}

char Operation(char32_t cp) {
  switch (cp) {
    case U'进': case U'進': case U'+': case U'＋': return '+';
    case U'退': case U'-': case U'－': return '-';
    case U'平': case U'.': case U'=': case U'．': case U'＝': return '.';
    default: return 0;
  }
}

char Tag(char32_t cp) {
  switch (cp) {
    case U'前': return 'f';
    case U'中': return 'm';
    case U'后': case U'後': return 'r';
    default: return 0;
  }
}

bool IsOp(char c) { return c == '+' || c == '-' || c == '.'; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The canonical form of a written move; empty when it is not one.
std::string Canonical(std::string_view text) {
  std::string s;
  for (size_t at = 0; at < text.size();) {
    const char32_t cp = NextCodePoint(text, at);
    if (cp == U' ' || cp == U'\u3000') continue;
    if (char c = PieceLetter(cp)) s += c;
    else if (char d = Digit(cp)) s += d;
    else if (char o = Operation(cp)) s += o;
    else if (char t = Tag(cp)) s += t;
    else return {};
  }
  if (s.size() != 4) return s;
  // WXF's tandem forms: "+R.3" and "R+.3" both name the front rook.
  if ((s[0] == '+' || s[0] == '-') && IsLetter(s[1]) && IsOp(s[2])) s[0] = s[0] == '+' ? 'f' : 'r';
  if (IsLetter(s[0]) && (s[1] == '+' || s[1] == '-') && IsOp(s[2])) {
    const char tag = s[1] == '+' ? 'f' : 'r';
    s[1] = s[0];
    s[0] = tag;
  }
  // "马前进七" as "前马进七".
  if (IsLetter(s[0]) && (s[1] == 'f' || s[1] == 'm' || s[1] == 'r')) std::swap(s[0], s[1]);
  return s;
}

// Files counted from each player's right: Red's x = 8 is its file 1, Black's x = 0 its file 1.
int FileNumber(int colour, int x) { return colour == Red ? 9 - x : x + 1; }

// The form with the file even for tandem pieces, which many writers use.
std::string PlainForm(uint32_t slot) {
  const int from = MoveFrom(slot), to = MoveTo(slot);
  const int piece = Position.Board[from];
  if (piece >= NoPiece) return {};
  const int colour = ColourOf(piece), type = PieceTypeOfId[piece];
  const int fromX = BoardX(from), fromY = BoardY(from), toX = BoardX(to), toY = BoardY(to);
  static constexpr char letters[7] = {'K', 'A', 'B', 'N', 'R', 'C', 'P'};
  std::string s(1, letters[type]);
  s += char('0' + FileNumber(colour, fromX));
  if (fromY == toY) {
    s += '.';
    s += char('0' + FileNumber(colour, toX));
    return s;
  }
  const bool forward = colour == Red ? toY < fromY : toY > fromY;
  s += forward ? '+' : '-';
  const bool straight = type == King || type == Rook || type == Cannon || type == Pawn;
  s += char('0' + (straight ? std::abs(toY - fromY) : FileNumber(colour, toX)));
  return s;
}

bool IsCoordinateFile(char c) { return (c >= 'a' && c <= 'i') || (c >= 'A' && c <= 'I'); }
bool IsCoordinateRank(char c) { return c >= '0' && c <= '9'; }

MoveSlot CoordinateMove(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != '-') s += char(c >= 'A' && c <= 'I' ? c - 'A' + 'a' : c);
  if (s.size() != 4 || !IsCoordinateFile(s[0]) || !IsCoordinateRank(s[1]) || !IsCoordinateFile(s[2]) ||
      !IsCoordinateRank(s[3]))
    return 0;
  return MoveFromText(s.c_str());
}

bool SameSlot(uint32_t a, uint32_t b) { return (a & 0xFFFF) == (b & 0xFFFF); }

}  // namespace

int GenerateLegalMoves(MoveSlot* list) {
  MoveSlot all[MaxSideMoves];
  const int n = GenerateAllMoves(Position.SideToMove, all);
  int legal = 0;
  for (int k = 0; k < n; ++k) {
    uint32_t slot = all[k];
    if (MakeMove(&slot)) continue;
    UnmakeMove();
    list[legal++] = all[k];
  }
  return legal;
}

MoveSlot ReadMoveText(std::string_view text) {
  MoveSlot legal[MaxSideMoves];
  const int n = GenerateLegalMoves(legal);
  if (const MoveSlot m = CoordinateMove(text)) {
    for (int k = 0; k < n; ++k)
      if (SameSlot(legal[k], m)) return legal[k];
    return 0;
  }
  const std::string wanted = Canonical(text);
  if (wanted.size() != 4) return 0;
  // The exact names first: WXF names a middle pawn by its file ("P5.6"), which the plain form
  // gives every pawn of that file. Only a text in letters is WXF: 兵七平六 stays ambiguous.
  bool letters = true;
  for (const char c : text) letters = letters && static_cast<unsigned char>(c) < 0x80;
  for (const bool plain : {false, true}) {
    MoveSlot found = 0;
    int matches = 0;
    for (int k = 0; k < n; ++k) {
      const bool named = plain ? PlainForm(legal[k]) == wanted
                               : Canonical(MoveToChinese(Position, legal[k])) == wanted ||
                                     (letters && Canonical(MoveToWxf(Position, legal[k])) == wanted);
      if (!named) continue;
      found = legal[k];
      ++matches;
    }
    if (matches > 0) return matches == 1 ? found : 0;
  }
  return 0;
}
