#pragma once
// Playing levels a person can beat: a level caps the think's depth and nodes, and then picks
// among the root moves that score within its margin of the best, so a weak level makes the
// mistakes of a weak player (a positional slip, a missed gain) rather than random ones.
#include <cstdint>

constexpr int StrengthLevelCount = 8;  // level 8 is full strength: no limit at all
constexpr int FullStrengthLevel = StrengthLevelCount;

struct StrengthLevel {
  int elo;           // approximate playing strength, for the host's and the player's choice
  uint8_t maxDepth;  // iterations at most
  uint64_t nodes;    // no further iteration starts once this many nodes are spent; 0: no cap
  int32_t margin;    // moves scoring within this of the best may be chosen; 0: the best only
};

// Level 1..StrengthLevelCount; out-of-range numbers are clamped.
const StrengthLevel& StrengthLevelInfo(int level);
// The strongest level whose Elo does not exceed `elo` (level 1 below the lowest).
int StrengthLevelForElo(int elo);
// The range a host may ask for (UCI_Elo); below the weakest level's figure it gets level 1.
constexpr int MinLevelElo = 800;
constexpr int MaxLevelElo = 2650;

struct LevelCandidate {
  uint32_t move;
  int32_t loss;  // how much worse than the best move, 0..margin
};
// A deterministic choice among the candidates (the first is the best move): moves closer to
// the best are likelier. Same seed and same candidates give the same index.
int PickLevelCandidate(const LevelCandidate* candidates, int count, int32_t margin, uint64_t seed);
