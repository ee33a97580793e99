#pragma once
// A game as the text formats hold it: tags, the first position, the moves and the comments.
// Each function here works on the global position, so it runs while no think does.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/position.h"

inline constexpr const char* OpeningFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

struct GameText {
  std::vector<std::pair<std::string, std::string>> tags;
  std::string fen;  // the first position; empty for the opening position
  std::vector<MoveSlot> moves;
  // comments[n] stands after n plies (comments[0] before the first move); moves.size() + 1 entries.
  std::vector<std::string> comments;
  std::string result = "*";

  std::string Tag(std::string_view name) const;
  void SetTag(const std::string& name, const std::string& value);
};

// Keeps a copy of the global position and its display and puts them back when it goes,
// unless kept.
class PositionKeeper {
 public:
  PositionKeeper();
  ~PositionKeeper();
  void Keep() { saved_.reset(); }

 private:
  std::unique_ptr<PositionState> saved_;
  BoardArrays display_;
};

// Sets the global position to the game's first position; false with the reason.
bool SetUpFirstPosition(const GameText& game, std::string& why);

// Takes the game over as the live game, standing after its last move. False (with the reason)
// when a move is not legal or the game is longer than the record; the game in memory then
// stays exactly as it was.
bool TakeOverGameText(const GameText& game, std::string& why);

// The live game, from its first position to the end of its record.
GameText CurrentGameText();
