#include "engine/game_command.h"

#include <cstdio>

#include "engine/commands.h"
#include "record/game_file.h"
#include "record/notation.h"
#include "rules/fen.h"
#include "rules/makemove.h"
#include "rules/position.h"

int RunGame(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: jadeboard-engine game FILE.cnd\n");
    return 2;
  }
  if (!EnsureCoreReady()) return 2;
  uint8_t computerPlays[2] = {0, 0};
  std::string reason;
  if (!LoadGame(args[0], computerPlays, &reason)) {
    std::fprintf(stderr, "error: \"%s\" is not a saved game that can be loaded: %s\n", args[0].c_str(),
                 reason.c_str());
    return 2;
  }
  const int ply = Position.GamePly, length = Position.GameLength;
  const std::string fen = WritePositionFen();
  const char* const computerSides[2][2] = {{"neither side", "Red"}, {"Black", "both sides"}};
  std::printf("%s: %d plies, current position after ply %d, %s to move; the computer plays %s\n",
              args[0].c_str(), length, ply, Position.SideToMove == Red ? "Red" : "Black",
              computerSides[computerPlays[Black]][computerPlays[Red]]);

  // Walk from the first position so every move is read on the board it was played on.
  for (int n = ply; n > 0; --n) UnmakeMove();
  for (int n = 0; n < length; ++n) {
    if (n == ply) std::printf("     -- current position --\n");
    const MoveRecord& r = Position.MoveStack()[n];
    std::printf("%4d. %s  %s  score %d\n", n + 1, MoveToChinese(Position, r.move).c_str(),
                MoveToCoordinates(r.move).c_str(), r.score);
    uint32_t slot = r.move;
    MakeMove(&slot);  // loading has checked every recorded move
  }
  for (int n = length; n > ply; --n) UnmakeMove();
  std::printf("FEN: %s\n", fen.c_str());
  return 0;
}
