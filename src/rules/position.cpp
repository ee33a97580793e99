#define JADEBOARD_DEFINES_POSITION  // the live position is defined here
#include "rules/position.h"

#include <cstring>

#include "common/messages.h"
#include "common/shown_text.h"
#include "rules/move_tables.h"

namespace {

// The initial position as (kind, x, y), in the order that gives each kind's ids left to right.
struct Placement { uint8_t kind, x, y; };
constexpr Placement InitialPieces[32] = {
  {0, 4, 0}, {1, 3, 0}, {1, 5, 0}, {2, 2, 0}, {2, 6, 0}, {3, 1, 0}, {3, 7, 0}, {4, 0, 0},
  {4, 8, 0}, {5, 1, 2}, {5, 7, 2}, {6, 0, 3}, {6, 2, 3}, {6, 4, 3}, {6, 6, 3}, {6, 8, 3},
  {7, 4, 9}, {8, 3, 9}, {8, 5, 9}, {9, 2, 9}, {9, 6, 9}, {10, 1, 9}, {10, 7, 9}, {11, 0, 9},
  {11, 8, 9}, {12, 1, 7}, {12, 7, 7}, {13, 0, 6}, {13, 2, 6}, {13, 4, 6}, {13, 6, 6}, {13, 8, 6},
};

// Record value rule: at ply p the value is counted for colour (p + 1) mod 2.
int32_t SignedValue(PieceId id, int sq) {
  int counted = (ThisPosition().GamePly + 1) & 1;
  int32_t v = PieceSquareValue[(id << 8) | sq];
  return ColourOf(id) == counted ? v : -v;
}

MoveRecord& RootRecord() { return ThisPosition().MoveStack()[ThisPosition().GamePly]; }

void TakeOff(PieceId id, int sq) {
  MoveRecord& r = RootRecord();
  ThisPosition().PieceSquare[id] = 0;
  r.key ^= PieceIdKeys[(id << 8) | sq];
  r.value -= SignedValue(id, sq);
}

}  // namespace

const uint32_t PieceTypeOfId32[32] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 6, 6,
                                      0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 6, 6};
const uint8_t PieceTypeOfId[33] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 6, 6,
                                   0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 6, 6, NoType};
const uint8_t PieceKindOfId[32] = {0, 1, 1, 2, 2, 3, 3, 4, 4,  5,  5,  6,  6,  6,  6,  6,
                                   7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 13, 13, 13};
const uint8_t KindFirstPiece[15] = {0, 1, 3, 5, 7, 9, 11, 16, 17, 19, 21, 23, 25, 27, 32};
const uint8_t SideFirstPiece[2] = {0, 16};
const uint8_t SideLastPiece[2] = {15, 31};
const char PieceLetters[8] = "KABNRCP";
const char* const KindLetters[15] = {"k", "s", "x", "m", "j", "c", "p",
                                     "K", "S", "X", "M", "J", "C", "P", "NO"};
const char* const KindChineseNames[14] = {"将", "士", "象", "犸", "砗", "包", "卒",
                                          "帅", "仕", "相", "马", "车", "炮", "兵"};

PositionState Position;
constinit thread_local PositionState* ThreadPosition = &Position;
BoardArrays DisplayPosition;
Relaxed<uint8_t> DisplaySideToMove = Red;
ZobristKey PieceKindKeys[14 << 8];
ZobristKey PieceIdKeys[32 << 8];
int32_t PieceSquareValue[33 << 8];
void (*NewGameHook)() = nullptr;

void CopyPositionForSearch(PositionState& to, const PositionState& from) {
  static_cast<BoardArrays&>(to) = from;
  const ptrdiff_t used = from.CurrentRecord - from.Records + 1;
  for (ptrdiff_t i = 0; i < used; ++i) {
    MoveRecord r = from.Records[i];
    if (r.lastIrreversible) r.lastIrreversible = to.Records + (r.lastIrreversible - from.Records);
    to.Records[i] = r;
  }
  to.CurrentRecord = to.Records + (used - 1);
  to.GamePly = from.GamePly;
  to.GameLength = from.GameLength;
}

void InitPositionConstants() {
  for (int sq = 0; sq < 256; ++sq)
    if (!OnBoard[sq]) ThisPosition().Board[sq] = OffBoard;
  for (int i = 0; i < SentinelRecords; ++i) {
    MoveRecord& s = ThisPosition().Records[i];
    s = MoveRecord{};
    s.captured = NoPiece;
    s.spare = NoPiece;
    s.flag = 1;
    s.lastIrreversible = &s;
  }
  ThisPosition().CurrentRecord = ThisPosition().MoveStack();
}

void InitZobristKeys() {
  // Minimal-standard Lehmer generator seeded with 1, so every run draws the same keys.
  uint64_t state = 1;
  auto draw = [&state] { state = state * 16807 % 2147483647; return state; };
  for (int kind = 0; kind < 14; ++kind)
    for (int sq = 0; sq < 256; ++sq) {
      if (!OnBoard[sq]) { PieceKindKeys[(kind << 8) | sq] = 0; continue; }
      uint64_t high = draw();
      uint64_t low = draw();
      PieceKindKeys[(kind << 8) | sq] = (high << 32) + low;
    }
  for (int id = 0; id < 32; ++id)
    std::memcpy(&PieceIdKeys[id << 8], &PieceKindKeys[PieceKindOfId[id] << 8], 256 * sizeof(ZobristKey));
}

void ClearPosition() {
  std::memset(ThisPosition().PieceSquare, 0, sizeof ThisPosition().PieceSquare);
  for (int sq = 0; sq < 256; ++sq)
    if (OnBoard[sq]) ThisPosition().Board[sq] = NoPiece;
  std::memset(ThisPosition().RowBits, 0, sizeof ThisPosition().RowBits);
  std::memset(ThisPosition().FileBits, 0, sizeof ThisPosition().FileBits);
  RootRecord().key = 0;
  RootRecord().value = 0;
}

void PlacePiece(PieceId id, int x, int y) {
  int sq = SquareAt(x, y);
  uint8_t old = ThisPosition().Board[sq];
  if (old == NoPiece) {
    ThisPosition().RowBits[RowOf(sq)] ^= RowBitOfSquare[sq];
    ThisPosition().FileBits[FileOf(sq)] ^= FileBitOfSquare[sq];
  } else {
    TakeOff(old, sq);
  }
  // A piece moved from elsewhere leaves its old point.
  if (int from = ThisPosition().PieceSquare[id]; from != 0) {
    ThisPosition().Board[from] = NoPiece;
    ThisPosition().RowBits[RowOf(from)] ^= RowBitOfSquare[from];
    ThisPosition().FileBits[FileOf(from)] ^= FileBitOfSquare[from];
    TakeOff(id, from);
  }
  ThisPosition().Board[sq] = id;
  ThisPosition().PieceSquare[id] = Square(sq);
  RootRecord().key ^= PieceIdKeys[(id << 8) | sq];
  RootRecord().value += SignedValue(id, sq);
}

bool AddPiece(int kind, int x, int y) {
  // The generators follow the kind's move list at the point; where it has none they would crash.
  if (x < 0 || x > 8 || y < 0 || y > 9 || !KindMayStand(kind, SquareAt(x, y))) {
    ShowStatement(ShownText("Messages", "该棋子不能放在这个位置"), "");
    return false;
  }
  for (int id = KindFirstPiece[kind]; id < KindFirstPiece[kind + 1]; ++id)
    if (ThisPosition().PieceSquare[id] == 0) {
      PlacePiece(PieceId(id), x, y);
      return true;
    }
  ShowStatement(ShownText("Messages", "同一增加过多数量"), "");
  return false;
}

void RemovePiece(int x, int y) {
  int sq = SquareAt(x, y);
  uint8_t id = ThisPosition().Board[sq];
  if (id == NoPiece) return;
  TakeOff(id, sq);
  ThisPosition().Board[sq] = NoPiece;
  ThisPosition().RowBits[RowOf(sq)] ^= RowBitOfSquare[sq];
  ThisPosition().FileBits[FileOf(sq)] ^= FileBitOfSquare[sq];
}

void NewGamePosition() {
  ThisPosition().GamePly = 0;
  ThisPosition().GameLength = 0;
  ThisPosition().CurrentRecord = ThisPosition().MoveStack();
  ClearPosition();
  for (const Placement& p : InitialPieces) AddPiece(p.kind, p.x, p.y);
  ThisPosition().SideToMove = Red;
  MoveRecord& root = ThisPosition().MoveStack()[0];
  root.quietCount = 0;
  root.lastIrreversible = &root;
  ThisPosition().CurrentRecord[-1].givesCheck = 0;  // Red is never in check at the start
  RefreshDisplayPosition();
  if (NewGameHook) NewGameHook();
}

void RefreshDisplayPosition() {
  DisplayPosition = static_cast<const BoardArrays&>(ThisPosition());
  DisplaySideToMove = ThisPosition().SideToMove;
}

bool KindMayStand(int kind, int sq) {
  return kind >= 0 && kind < 14 && sq > 0 && sq < 256 && MoveTable[kind][sq] != nullptr;
}

ZobristKey ComputeKey(const BoardArrays& b) {
  ZobristKey key = b.SideToMove == Black ? SideKey : 0;
  for (int id = 0; id < 32; ++id)
    if (int sq = b.PieceSquare[id]) key ^= PieceIdKeys[(id << 8) | sq];
  return key;
}

void MoveToText(uint32_t slot, char* buffer) {
  if ((slot & 0xFFFF) == 0) {
    std::memcpy(buffer, "NONO", 5);
    return;
  }
  int from = MoveFrom(slot), to = MoveTo(slot);
  buffer[0] = char('a' + BoardX(from));
  buffer[1] = char('9' - BoardY(from));
  buffer[2] = char('a' + BoardX(to));
  buffer[3] = char('9' - BoardY(to));
  buffer[4] = '\0';
}

MoveSlot MoveFromText(const char* text) {
  int squares[2];
  for (int i = 0; i < 2; ++i) {
    char f = text[2 * i];
    if (f < 'a' || f > 'i') return 0;
    char r = text[2 * i + 1];
    if (r < '0' || r > '9') return 0;
    squares[i] = SquareAt(f - 'a', '9' - r);
  }
  return ComposeMove(squares[0], squares[1]);
}

MoveSlot MirrorMove(uint32_t slot) {
  return ComposeMove(MirrorSquare(MoveFrom(slot)), MirrorSquare(MoveTo(slot)));
}
