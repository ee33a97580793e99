#include <gtest/gtest.h>

#include <cstring>

#include "search/see.h"
#include "search_fixture.h"

namespace {

class ExchangeTest : public SearchTest {};

struct ExchangeCase {
  const char* why;
  const char* fen;
  const char* move;
  int32_t value;
};

// Pawn 30, advisor and bishop 120, knight 270, cannon 285, rook 600.
const ExchangeCase ExchangeCases[] = {
    {"a free pawn", "4k4/9/9/9/4p4/9/9/9/4R4/3K5 w", "e1e5", 30},
    {"a pawn guarded by a pawn", "4k4/9/9/4p4/4p4/9/9/9/4R4/3K5 w", "e1e5", 30 - 600},
    {"a cannon takes back over a screen", "3k5/4c4/4b4/9/4n4/9/9/9/4R4/5K3 w", "e1e5", 270 - 600},
    {"the taker was the cannon's only screen", "3k5/4c4/4R4/9/4p4/9/9/9/9/5K3 w", "e7e5", 30},
    {"a knight with a blocked leg cannot take back", "4k4/9/2n6/2p6/3p5/9/9/9/3R5/5K3 w", "d1d5", 30},
    {"a knight with a free leg takes back", "4k4/9/2n6/9/3p5/9/9/9/3R5/5K3 w", "d1d5", 30 - 600},
    {"an elephant with an open eye takes back", "4k4/9/4b4/9/2p6/9/9/9/2R6/5K3 w", "c1c5", 30 - 600},
    {"an elephant with a blocked eye cannot", "4k4/9/4b4/3p5/2p6/9/9/9/2R6/5K3 w", "c1c5", 30},
    {"a rook between the kings may not leave the file", "4k4/9/9/3pr4/9/9/9/9/3R5/4K4 w", "d1d6", 30},
    {"the king takes back an unguarded taker", "4k4/4a4/9/9/9/9/9/9/4R4/5K3 w", "e1e8", 120 - 600},
    {"the king may not take back into a second rook", "4k4/4a4/9/9/9/9/9/4R4/4R4/5K3 w", "e2e8", 120},
    {"a knight guarded by a knight", "4k4/9/3n5/9/4n4/9/9/9/4R4/5K3 w", "e1e5", 270 - 600},
    {"a cannon behind a screen takes back the taker's taker", "4k4/9/3n5/9/R3n4/9/4P4/9/9/4CK3 w", "a5e5",
     270 - 600 + 270},
};

TEST_F(ExchangeTest, PlaysOutEveryTakeBackOnThePoint) {
  for (const ExchangeCase& c : ExchangeCases) {
    Load(c.fen);
    EXPECT_EQ(StaticExchange(Text(c.move)), c.value) << c.why << ": " << c.fen << " " << c.move;
  }
}

// The board is left exactly as it was.
TEST_F(ExchangeTest, LeavesThePositionUntouched) {
  Load("3k5/4c4/4b4/9/4n4/9/9/9/4R4/5K3 w");
  const BoardArrays before = Position;
  StaticExchange(Text("e1e5"));
  EXPECT_EQ(std::memcmp(&before, static_cast<const BoardArrays*>(&Position), sizeof before), 0);
}

}  // namespace
