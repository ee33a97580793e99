#pragma once
// The engine's one game position: mailbox board, piece squares, occupancy bits,
// side to move and the stack of move records with incremental keys and values.
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/relaxed.h"
#include "rules/types.h"

// Constant tables.
namespace board_detail {
constexpr bool IsPlayingPoint(int sq) {
  return RowOf(sq) >= 3 && RowOf(sq) <= 12 && FileOf(sq) >= 3 && FileOf(sq) <= 11;
}
template <typename T, typename F>
constexpr std::array<T, 256> SquareTable(F f) {
  std::array<T, 256> t{};
  for (int sq = 0; sq < 256; ++sq) t[sq] = IsPlayingPoint(sq) ? T(f(sq)) : T(0);
  return t;
}
}  // namespace board_detail

inline constexpr auto OnBoard = board_detail::SquareTable<uint8_t>([](int) { return 1; });
inline constexpr auto SquareIndex90 =
    board_detail::SquareTable<uint8_t>([](int sq) { return BoardY(sq) * 9 + BoardX(sq); });
inline constexpr auto RowBitOfSquare =
    board_detail::SquareTable<uint16_t>([](int sq) { return 1u << (FileOf(sq) - 3); });
inline constexpr auto FileBitOfSquare =
    board_detail::SquareTable<uint16_t>([](int sq) { return 1u << (RowOf(sq) - 3); });
extern const uint32_t PieceTypeOfId32[32];
extern const uint8_t PieceTypeOfId[33];  // entry 32 (no piece) is NoType
extern const uint8_t PieceKindOfId[32];
extern const uint8_t KindFirstPiece[15];
extern const uint8_t SideFirstPiece[2];
extern const uint8_t SideLastPiece[2];
extern const char PieceLetters[8];        // "KABNRCP"
extern const char* const KindLetters[15];  // "k".."p", "K".."P", "NO"
extern const char* const KindChineseNames[14];

// The board arrays shared by the live position and its display snapshot.
struct BoardArrays {
  uint8_t Board[256];
  uint8_t PieceSquare[32];
  uint16_t RowBits[16];
  uint16_t FileBits[16];
  uint8_t SideToMove;  // 1 Red, 0 Black
};

struct MoveRecord {
  uint32_t move;         // the slot played from this ply; 0 for a null move
  uint8_t captured;      // piece captured by that move, 32 when none
  uint8_t spare;         // 32 in the sentinels
  ZobristKey key;        // key of the position at this ply, before the move
  int32_t score;         // search score of a game move (Red's view)
  int32_t value;         // material and placement, from the side to move at this ply
  uint8_t givesCheck;    // the move leaves the opponent's king attacked
  int32_t quietCount;    // plies without capture or pawn advance
  uint8_t flag;          // 1 in the sentinels
  MoveRecord* lastIrreversible;  // most recent capture or null move at or before this ply
};

struct PositionState : BoardArrays {
  // Eight sentinels, the game's records, then room for a search from the game's last record.
  MoveRecord Records[SentinelRecords + MoveStackSize + SearchHeadroom];
  MoveRecord* CurrentRecord;
  int32_t GamePly;
  int32_t GameLength;

  MoveRecord* MoveStack() { return Records + SentinelRecords; }
  const MoveRecord* MoveStack() const { return Records + SentinelRecords; }
};

extern PositionState Position;
// The position the calling thread works on: the live Position, except on a helper search
// thread, which points ThreadPosition at a copy of its own. The rules, the evaluation and the
// search reach the position only through ThisPosition(), so any of them may run on a helper.
extern constinit thread_local PositionState* ThreadPosition;
inline PositionState& ThisPosition() { return *ThreadPosition; }
extern BoardArrays DisplayPosition;
// The display's side to move, readable from the think thread while the window refreshes
// the display (a ponder hit turns a pondering think into the computer's own).
extern Relaxed<uint8_t> DisplaySideToMove;

// Hash keys (filled by InitZobristKeys).
extern ZobristKey PieceKindKeys[14 << 8];
extern ZobristKey PieceIdKeys[32 << 8];
constexpr ZobristKey SideKey = ~ZobristKey(0);
inline uint32_t KeyLow(ZobristKey key) { return uint32_t(key); }
inline uint32_t KeyHigh(ZobristKey key) { return uint32_t(key >> 32); }

// Value of each piece id on each square, for its owner; id 32 is all zeros.
extern int32_t PieceSquareValue[33 << 8];

// Start-up: the off-board frame, the sentinel records. Idempotent.
void InitPositionConstants();
void InitZobristKeys();

// A copy of a position for another search thread: the board and the records up to the
// current one, their links to earlier records pointing into the copy's own records.
void CopyPositionForSearch(PositionState& to, const PositionState& from);

void ClearPosition();
void PlacePiece(PieceId id, int x, int y);
// False (with a message) when the kind cannot stand on the point or has no free id.
bool AddPiece(int kind, int x, int y);
void RemovePiece(int x, int y);
void NewGamePosition();
void RefreshDisplayPosition();

// Whether a piece of the kind can ever stand on the square (it has a move list there).
bool KindMayStand(int kind, int sq);

// Key of the global position computed from scratch.
ZobristKey ComputeKey(const BoardArrays& b);

inline bool ToSquareEmpty(uint32_t slot) { return ThisPosition().Board[MoveTo(slot)] == NoPiece; }

// Four-character coordinate text ("a0a1"), "NONO" for no move; buffer of at least 5 bytes.
void MoveToText(uint32_t slot, char* buffer);
// Parses coordinate text back into a move; 0 when it is not four valid characters.
MoveSlot MoveFromText(const char* text);
// Mirrors both squares of a move left-right.
MoveSlot MirrorMove(uint32_t slot);

// Hook for the computer-plays flags that NewGamePosition sets; the game installs it.
extern void (*NewGameHook)();

// The rules, the evaluation and the search name the live position only where it is defined:
// elsewhere in them a use of it would be wrong on a helper search thread.
#if defined(JADEBOARD_THREAD_POSITION_ONLY) && !defined(JADEBOARD_DEFINES_POSITION)
#define Position Position_is_ThisPosition_here
#endif
