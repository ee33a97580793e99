// FEN reader: any text, either way up, then the moves of the position it gives.
#include <cstdint>
#include <string>

#include "eval/core_setup.h"
#include "rules/fen.h"
#include "rules/movegen.h"
#include "rules/perft.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = SetUpCore(JB_DATA "/PosVal.txt");
  (void)ready;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string reason;
  bool playable = CheckFenText(text, reason);
  for (bool upsideDown : {false, true}) {
    SetPositionFromFen(text.c_str(), upsideDown);
    WritePositionFen();
    MoveSlot moves[MaxSideMoves];
    GenerateAllMoves(Position.SideToMove, moves);
    HasNoLegalMove(Position.SideToMove);
    if (playable && !upsideDown) Perft(2);
  }
  return 0;
}
