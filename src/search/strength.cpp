#include "search/strength.h"

#include <algorithm>

namespace {

// Elo on fairy-stockfish's own scale (its UCI_Elo in xiangqi): levels 4 to 8 scored about even
// against it at these figures; levels 1 to 3 lie below its floor and follow from matches down
// the chain from level 4 (data/README.md has the matches).
constexpr StrengthLevel Levels[StrengthLevelCount] = {
    {950, 1, 2000, 260},       //
    {1200, 2, 6000, 180},      //
    {1400, 3, 15000, 160},     //
    {1500, 3, 40000, 80},      //
    {1550, 4, 120000, 50},     //
    {1700, 5, 400000, 30},     //
    {2000, 7, 1500000, 12},    //
    {2650, 255, 0, 0},         // full strength
};

uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

const StrengthLevel& StrengthLevelInfo(int level) {
  return Levels[std::clamp(level, 1, StrengthLevelCount) - 1];
}

int StrengthLevelForElo(int elo) {
  int level = 1;
  for (int i = 0; i < StrengthLevelCount; ++i)
    if (Levels[i].elo <= elo) level = i + 1;
  return level;
}

int PickLevelCandidate(const LevelCandidate* candidates, int count, int32_t margin, uint64_t seed) {
  if (count <= 1 || margin <= 0) return 0;
  // Weight (margin - loss + margin/4)^2: the best move stays the likeliest, a move at the
  // margin still has a fair chance.
  uint64_t weights[256];
  uint64_t total = 0;
  count = std::min(count, 256);
  for (int i = 0; i < count; ++i) {
    const int64_t w = int64_t(margin) - std::clamp(candidates[i].loss, 0, margin) + margin / 4 + 1;
    weights[i] = uint64_t(w * w);
    total += weights[i];
  }
  uint64_t r = Mix(seed) % total;
  for (int i = 0; i < count; ++i) {
    if (r < weights[i]) return i;
    r -= weights[i];
  }
  return 0;
}
