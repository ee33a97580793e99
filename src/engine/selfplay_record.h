#pragma once
// The self-play referee's look at the game record: repetitions (with perpetual check) and the
// replay of a finished record through its saved-game image and the rules core.
#include <cstdint>
#include <string>
#include <vector>

#include "rules/types.h"

// What the game so far says about repetition. keys[p] is the position at ply p (the side to
// move included, so equal keys have the same side to move); checks[p] whether move p gave
// check. Red moves at even plies.
enum class Repetition { None, Draw, RedChecksForever, BlackChecksForever };
// A position seen for the third time ends the game. When every move of one side since the
// first of the three gave check and not every move of the other did, that side loses.
Repetition ThirdRepetition(const std::vector<ZobristKey>& keys, const std::vector<uint8_t>& checks);

// What the referee saw of each move as it was entered.
struct PlyLog {
  uint32_t move;
  int32_t score;
  int32_t quietCount;
  uint8_t givesCheck;
};

// The live record against the moves and keys the referee logged, then the record saved to its
// byte image, loaded back and replayed move by move from the start: every key, value, score,
// quiet count, capture and check must come back. Empty when all agree, else the first
// difference. Needs the live position to be the game position (no think, no pondered reply);
// leaves the replayed game in its place.
std::string VerifyGameRecord(const std::vector<PlyLog>& log, const std::vector<ZobristKey>& keys);
