#include <gtest/gtest.h>

#include <random>

#include "random_play.h"
#include "search/eval_cache.h"
#include "search_fixture.h"

namespace {

class EvalCacheTest : public SearchTest {
 protected:
  void TearDown() override {
    EvalComplexity = 2;
    ComputeGamePhase();
    ClearEvalCache();
    SearchTest::TearDown();
  }
};

// Along random games, in both phase branches and at every complexity, the cached evaluation
// gives what Evaluate gives for windows that stop it at each layer and for the full window,
// the first time (terms computed and kept) and again (terms taken from the cache), in either order.
TEST_F(EvalCacheTest, GivesWhatEvaluateGivesForEveryWindow) {
  std::mt19937 rng(41);
  int compared = 0;
  for (uint8_t phase : {uint8_t(0), uint8_t(2)}) {
    for (int game = 0; game < 8; ++game) {
      NewGamePosition();
      GamePhase = phase;
      ClearEvalCache();
      for (int ply = 0; ply < 150 && PlayRandomMove(rng); ++ply) {
        const int e = Position.CurrentRecord->value;
        const int windows[][2] = {{-MateValue, MateValue}, {e - 1, e + 1},         {e + 2000, e + 2001},
                                  {e - 2001, e - 2000},    {e + 40, e + 41},       {e - 41, e - 40},
                                  {e - 200, e + 200},      {-MateValue, e - 3000}, {e + 3000, MateValue}};
        for (int complexity = 0; complexity <= 2; ++complexity) {
          EvalComplexity = uint8_t(complexity);
          for (int pass = 0; pass < 2; ++pass) {
            for (int w = 0; w < 9; ++w) {
              // The second pass walks the windows backwards: a narrow window may come first.
              const auto& window = windows[pass == 0 ? w : 8 - w];
              int unitsPlain = -1, unitsCached = -1;
              const int plain = Evaluate(window[0], window[1], unitsPlain);
              const int cached = CachedEvaluate(window[0], window[1], unitsCached);
              ASSERT_EQ(cached, plain) << WritePositionFen() << " window " << window[0] << " " << window[1];
              ASSERT_EQ(unitsCached, unitsPlain) << WritePositionFen();
              ++compared;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(compared, 10000);
}

}  // namespace
