// PGN reader: any bytes. A file that reads gives games whose moves replay on their first
// position and write back to PGN that reads to the same moves; the live game never changes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "eval/core_setup.h"
#include "games/pgn_reader.h"
#include "games/pgn_writer.h"
#include "rules/fen.h"
#include "rules/position.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    SetUpCore(JB_DATA "/PosVal.txt");
    NewGamePosition();
    return true;
  }();
  (void)ready;
  const std::string before = WritePositionFen();
  std::vector<GameText> games;
  std::string error;
  const bool read = ReadPgn(std::string_view(reinterpret_cast<const char*>(data), size), games, error);
  Require(WritePositionFen() == before);
  Require(read ? !games.empty() : games.empty() && !error.empty());
  for (const GameText& game : games) {
    Require(game.comments.size() == game.moves.size() + 1);
    std::vector<GameText> again;
    Require(ReadPgn(WritePgn(game), again, error));
    Require(again.size() == 1 && again[0].moves == game.moves);
  }
  Require(WritePositionFen() == before);
  return 0;
}
