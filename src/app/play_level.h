#pragma once
// The playing level the player chose for the computer, remembered in the data folder (the
// current directory) in PlayLevelFileName.
#include <cstdint>
#include <string>
#include <vector>

extern const char* const PlayLevelFileName;

// 1..8; full strength when nothing (or nothing readable) was remembered.
int PlayLevel();
// Sets and remembers the level, clamped to 1..8.
void SetPlayLevel(int level);
// The seed of the levels' choice among near-best moves: drawn once per program run, so games
// differ from run to run while one run stays reproducible.
uint64_t PlayLevelSeed();
// The New Game dialog's list: "第3级 (约1200分)" and so on, the last at full strength.
std::vector<std::string> PlayLevelTexts();
