#include "rules/perft.h"

#include "core_fixture.h"
#include "rules/fen.h"
#include "rules/position.h"

namespace {

struct PerftCase {
  const char* name;
  const char* fen;
  std::vector<uint64_t> counts;  // depth 1, 2, ...
};

class PerftTest : public CoreTest, public ::testing::WithParamInterface<PerftCase> {};

TEST_P(PerftTest, MatchesReferenceCounts) {
  const PerftCase& c = GetParam();
  SetPositionFromFen(c.fen, false);
  for (size_t d = 0; d < c.counts.size(); ++d) EXPECT_EQ(Perft(int(d + 1)), c.counts[d]) << "depth " << d + 1;
}

const PerftCase Cases[] = {
    {"StartPosition", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", {44, 1920, 79666, 3290240}},
};

INSTANTIATE_TEST_SUITE_P(Positions, PerftTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
