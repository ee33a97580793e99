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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = SetUpCore(JB_DATA "/PosVal.txt");
  (void)ready;
  NewGamePosition();
  const uint8_t none[2] = {0, 0};
  const std::vector<uint8_t> before = GameFileBytes(none);

  uint8_t flags[2] = {0, 0};
  bool loaded = LoadGameBytes(std::span(data, size), flags);
  if (!loaded && size != GameFileSize) {
    std::vector<uint8_t> sized(data, data + std::min(size, GameFileSize));
    sized.resize(GameFileSize);
    loaded = LoadGameBytes(sized, flags);
  }
  if (!loaded) {
    Require(GameFileBytes(none) == before);
    return 0;
  }

  CheckConsistent();
  const std::vector<uint8_t> image = GameFileBytes(flags);
  uint8_t again[2];
  Require(LoadGameBytes(image, again) && GameFileBytes(again) == image);

  uint32_t highlight = 0;
  while (TakeBackRound(none, highlight)) CheckConsistent();
  if (Position.GamePly < Position.GameLength) MoveToChinese(Position, Position.MoveStack()[Position.GamePly].move);
  while (ReplayRound(none, highlight)) CheckConsistent();
  return 0;
}
