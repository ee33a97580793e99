#pragma once
// The go command's words in UCCI or UCI. A word that cannot be read is passed over with a
// message and the rest is still read, so one bad word never costs the clock after it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/protocol_time.h"
#include "rules/movegen.h"

// A whole number within low..high; false for anything else (a sign, blanks or a NUL included).
bool ParseInt(const std::string& text, int64_t low, int64_t high, int64_t& value);

// The fixed time a go gets when the limits it meant to give could not be read.
constexpr int64_t DefaultMoveTimeMs = 1000;

struct GoRequest {
  bool ponder = false, infinite = false, draw = false;
  int64_t depth = 0;  // 0: not given
  int64_t nodes = 0;  // 0: not given
  int64_t moveTime = -1;
  int32_t movesToGo = 0;
  // Clocks by colour (0 Black, 1 Red); UCCI's own time and increment go to the side to move.
  int64_t time[2] = {-1, -1}, increment[2] = {0, 0};
  int64_t ownTime = -1, ownIncrement = 0;  // UCCI
  bool clockWords = false;  // a clock or move time was named, read or not
  bool searchMovesGiven = false;
  std::vector<MoveSlot> searchMoves;
  std::vector<std::string> problems;  // one text for each word passed over

  // The clock of the side to move, with the engine's overhead.
  ClockInput Clock(int side, int64_t overhead) const;
  // Something ends the think: depth, nodes, a clock for the side to move, a move time, or
  // infinite (which ends by stop). A ponder needs a limit too, for after ponderhit.
  bool HasLimit(int side) const;
  // The go meant to limit the think (a word was passed over, or a clock named) but nothing
  // it could read does: it gets DefaultMoveTimeMs instead of thinking without end.
  bool NeedsDefaultLimit(int side) const { return !HasLimit(side) && (!problems.empty() || clockWords); }
};

// The think's time plan for the side to move. A go that needs the default limit gets it
// first (defaulted tells); infinite has no plan.
TimePlan PlanGoTime(GoRequest& go, int side, int64_t overhead, const TimeManager& manager, bool& defaulted);

// tokens[0] is "go". UCCI times are in seconds unless millisec; movetime is always in ms.
// Negative times (a GUI's clock that has run out) read as 0.
GoRequest ParseGo(const std::vector<std::string>& tokens, bool ucci, bool millisec);
