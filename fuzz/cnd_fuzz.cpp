// Saved-game reader: any bytes, then the same bytes cut or padded to a game's size so that
// mutations reach the checks behind the size test. A game that loads must be consistent,
// save back to itself and take back and replay cleanly; a refused one must change nothing.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "eval/core_setup.h"
#include "record/game_file.h"
#include "record/game_record.h"
#include "record/notation.h"
#include "rules/position.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckConsistent() {
  Require(Position.CurrentRecord == Position.MoveStack() + Position.GamePly);
  Require(Position.CurrentRecord->key == ComputeKey(Position));
  for (int id = 0; id < 32; ++id)
    if (int sq = Position.PieceSquare[id]) Require(Position.Board[sq] == id);
}

// A refused file leaves the new game that stood before it: checked on the board and record
// rather than through a second 16 KB image, which would cost more than the load itself.
void RequireNewGame(const PositionState& fresh) {
  Require(Position.GamePly == 0 && Position.GameLength == 0);
  Require(Position.CurrentRecord == Position.MoveStack());
  Require(Position.SideToMove == fresh.SideToMove);
  for (int id = 0; id < 32; ++id) Require(Position.PieceSquare[id] == fresh.PieceSquare[id]);
  for (int sq = 0; sq < 256; ++sq) Require(Position.Board[sq] == fresh.Board[sq]);
  Require(Position.MoveStack()[0].key == fresh.MoveStack()[0].key);
  Require(Position.MoveStack()[0].value == fresh.MoveStack()[0].value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const PositionState* const fresh = [] {
    SetUpCore(JB_DATA "/PosVal.txt");
    NewGamePosition();
    return new PositionState(Position);
  }();
  NewGamePosition();
  const uint8_t none[2] = {0, 0};

  uint8_t flags[2] = {0, 0};
  bool loaded = LoadGameBytes(std::span(data, size), flags);
  if (!loaded && size != GameFileSize) {
    std::vector<uint8_t> sized(data, data + std::min(size, GameFileSize));
    sized.resize(GameFileSize);
    loaded = LoadGameBytes(sized, flags);
  }
  if (!loaded) {
    RequireNewGame(*fresh);
    return 0;
  }

  CheckConsistent();
  // Saved and loaded again, the game is the same game (compared field by field: a second image
  // would double the time of every loaded input).
  const std::vector<uint8_t> image = GameFileBytes(flags);
  const int ply = Position.GamePly, length = Position.GameLength;
  const std::vector<MoveRecord> records(Position.MoveStack(), Position.MoveStack() + length + 1);
  uint8_t squares[32];
  std::copy(std::begin(Position.PieceSquare), std::end(Position.PieceSquare), squares);
  uint8_t again[2];
  Require(LoadGameBytes(image, again) && again[0] == flags[0] && again[1] == flags[1]);
  Require(Position.GamePly == ply && Position.GameLength == length);
  Require(std::equal(std::begin(squares), std::end(squares), std::begin(Position.PieceSquare)));
  for (int n = 0; n <= length; ++n) {
    const MoveRecord &a = records[n], &b = Position.MoveStack()[n];
    Require(a.key == b.key && a.value == b.value);
    if (n == length) break;
    Require(a.move == b.move && a.captured == b.captured && a.score == b.score && a.givesCheck == b.givesCheck &&
            a.quietCount == b.quietCount);
  }

  uint32_t highlight = 0;
  while (TakeBackRound(none, highlight)) CheckConsistent();
  if (Position.GamePly < Position.GameLength) MoveToChinese(Position, Position.MoveStack()[Position.GamePly].move);
  while (ReplayRound(none, highlight)) CheckConsistent();
  return 0;
}
