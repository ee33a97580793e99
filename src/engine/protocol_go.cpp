#include "engine/protocol_go.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/protocol_text.h"
#include "rules/position.h"

bool ParseInt(const std::string& text, int64_t low, int64_t high, int64_t& value) {
  if (text.empty() || text.size() > 18) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno || end != text.c_str() + text.size() || v < low || v > high) return false;
  value = v;
  return true;
}

namespace {

// A time in ms from seconds or ms, fractions allowed; below zero it is 0.
bool ParseTime(const std::string& text, bool seconds, int64_t& ms) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || errno || end != text.c_str() + text.size() || !std::isfinite(v) || v > 1e9 ||
      v < -1e9)
    return false;
  ms = std::max<int64_t>(0, int64_t(seconds ? v * 1000.0 : v));
  return true;
}

bool IsGoWord(const std::string& t, bool ucci) {
  static const char* const Common[] = {"ponder", "infinite", "depth", "nodes", "movetime", "movestogo", "searchmoves"};
  static const char* const Ucci[] = {"draw", "time", "increment", "opptime", "oppincrement", "oppmovestogo"};
  static const char* const Uci[] = {"wtime", "btime", "winc", "binc", "mate"};
  for (const char* w : Common)
    if (t == w) return true;
  if (ucci) {
    for (const char* w : Ucci)
      if (t == w) return true;
  } else {
    for (const char* w : Uci)
      if (t == w) return true;
  }
  return false;
}

}  // namespace

ClockInput GoRequest::Clock(int side, int64_t overhead) const {
  ClockInput clock;
  clock.overhead = overhead;
  clock.movesToGo = movesToGo;
  clock.moveTime = moveTime;
  if (ownTime >= 0) {
    clock.remaining = ownTime;
    clock.increment = ownIncrement;
  } else if (time[side & 1] >= 0) {
    clock.remaining = time[side & 1];
    clock.increment = increment[side & 1];
  }
  // A move time beyond the clock would lose on time.
  if (clock.moveTime >= 0 && clock.remaining >= 0) clock.moveTime = std::min(clock.moveTime, clock.remaining);
  return clock;
}

bool GoRequest::HasLimit(int side) const {
  return infinite || depth > 0 || nodes > 0 || moveTime >= 0 || ownTime >= 0 || time[side & 1] >= 0;
}

TimePlan PlanGoTime(GoRequest& go, int side, int64_t overhead, const TimeManager& manager, bool& defaulted) {
  defaulted = go.NeedsDefaultLimit(side);
  if (defaulted) go.moveTime = DefaultMoveTimeMs;
  return go.infinite ? TimePlan{} : PlanThinkTime(go.Clock(side, overhead), manager);
}

GoRequest ParseGo(const std::vector<std::string>& tokens, bool ucci, bool millisec) {
  GoRequest go;
  for (size_t i = 1; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    const bool hasValue = i + 1 < tokens.size() && !IsGoWord(tokens[i + 1], ucci);
    const std::string value = hasValue ? tokens[i + 1] : "";
    // A word whose value cannot be read is passed over together with that value.
    auto refuse = [&](const std::string& need) {
      go.problems.push_back(t + " needs " + need + (hasValue ? ", not " + Quoted(value) : ""));
      if (hasValue) ++i;
    };
    int64_t v = 0;
    if (t == "ponder") go.ponder = true;
    else if (t == "infinite") go.infinite = true;
    else if (ucci && t == "draw") go.draw = true;
    else if (t == "depth" && i + 1 < tokens.size() && tokens[i + 1] == "infinite") {
      go.infinite = true;  // "depth infinite": the UCCI way to think until stop
      ++i;
    } else if (t == "depth") {
      if (ParseInt(value, 1, 1000, v)) go.depth = v, ++i;
      else refuse("a number from 1");
    } else if (t == "nodes") {
      if (ParseInt(value, 1, int64_t(1) << 50, v)) go.nodes = v, ++i;
      else refuse("a positive number");
    } else if (t == "movetime") {
      go.clockWords = true;
      if (ParseTime(value, false, v)) go.moveTime = v, ++i;
      else refuse("a number of ms");
    } else if (t == "movestogo" || (ucci && t == "oppmovestogo")) {
      // 0 is what some GUIs send for "no moves to go".
      if (!ParseInt(value, 0, 100000, v)) refuse("a number of moves");
      else {
        if (t == "movestogo") go.movesToGo = int32_t(v);
        ++i;
      }
    } else if (ucci && (t == "time" || t == "increment" || t == "opptime" || t == "oppincrement")) {
      go.clockWords = true;
      if (!ParseTime(value, !millisec, v)) refuse("a time");
      else {
        if (t == "time") go.ownTime = v;
        else if (t == "increment") go.ownIncrement = v;
        ++i;
      }
    } else if (!ucci && (t == "wtime" || t == "btime" || t == "winc" || t == "binc")) {
      go.clockWords = true;
      if (!ParseTime(value, false, v)) refuse("a number of ms");
      else {
        (t[1] == 't' ? go.time : go.increment)[t[0] == 'w' ? Red : Black] = v;
        ++i;
      }
    } else if (!ucci && t == "mate") {
      if (ParseInt(value, 1, 1000, v)) go.depth = 2 * v + 1, ++i;
      else refuse("a number of moves");
    } else if (t == "searchmoves") {
      for (; i + 1 < tokens.size() && !IsGoWord(tokens[i + 1], ucci); ++i) {
        const std::string& text = tokens[i + 1];
        const MoveSlot m = text.size() == 4 ? MoveFromText(text.c_str()) : 0;
        if (m) go.searchMoves.push_back(m);
        else go.problems.push_back("searchmoves: " + Quoted(text) + " is not a move");
      }
      go.searchMovesGiven = !go.searchMoves.empty();
    } else {
      go.problems.push_back("unknown word " + Quoted(t));
    }
  }
  return go;
}
