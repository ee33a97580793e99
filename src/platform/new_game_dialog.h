#pragma once
#include <string>
#include <vector>
// The New Game dialog: the time each side starts with and the time added per move, in ms.
#include <cstdint>
#include <optional>

class QWidget;

// Bounds of the two times. Ten hours to start with and an hour a move keep every clock sum of a
// game of 400 plies inside 32 bits.
constexpr int32_t MaxInitTime = 36000000;
constexpr int32_t MaxIncTime = 3600000;

// Shows the dialog modally with the two values. OK takes the edits only when both are times
// (InitTime 1..MaxInitTime, IncTime 0..MaxIncTime); otherwise it says so and the dialog stays
// open on the field to mend. Cancel, or closing the box, still takes each edit that is a time
// and keeps the old value of one that is not. Returns 1 for OK, 2 for Cancel or a closed box.
// The playing levels the dialog offers, one line each (level 1 first), and the chosen one
// (1-based), which OK leaves there.
struct LevelChoice {
  std::vector<std::string> texts;
  int chosen = 1;
};
int ShowNewGameDialog(QWidget* owner, int32_t& initTime, int32_t& incTime, LevelChoice* levels = nullptr);

// An edit's text as a signed decimal number within min..max; nothing when it is no such number.
std::optional<int32_t> DialogTime(const char* text, int32_t min, int32_t max);
