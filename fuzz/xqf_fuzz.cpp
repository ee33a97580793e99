// XQF reader: any bytes, and the same bytes behind a real header so that mutations reach the
// move tree. A game that reads replays on its first position; the live game never changes.
#include <cstdint>
#include <string>
#include <string_view>

#include "eval/core_setup.h"
#include "games/pgn_writer.h"
#include "games/xqf_reader.h"
#include "rules/fen.h"
#include "rules/makemove.h"
#include "rules/position.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void Check(std::string_view bytes, const std::string& before) {
  GameText game;
  std::string error;
  const bool read = ReadXqf(bytes, game, error);
  Require(WritePositionFen() == before);
  if (!read) {
    Require(!error.empty() && game.moves.empty());
    return;
  }
  Require(game.comments.size() == game.moves.size() + 1);
  {
    PositionKeeper keeper;
    Require(SetUpFirstPosition(game, error));
    for (MoveSlot m : game.moves) Require(!MakeMove(m));
  }
  WritePgn(game);
  Require(WritePositionFen() == before);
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
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes, before);
  if (size >= 2 && bytes.substr(0, 2) != "XQ") {
    std::string withHeader = "XQ" + std::string(bytes.substr(2));
    if (withHeader.size() < 1024) withHeader.resize(1024);
    Check(withHeader, before);
  }
  return 0;
}
