#pragma once
// What the side panel shows, worked out from the very inputs the overlays draw from, so the
// player's view and the lab view never disagree.
#include <cstdint>
#include <string>
#include <vector>

#include "render/overlays.h"

struct PanelModel {
  int sideToMove = 1;  // 1 Red, 0 Black
  bool gameOver = false;
  std::string turnText;  // whose turn it is, or that the game is over
  std::string rolesText;
  int32_t clockMs[2] = {};  // by side; the side to move's less what it has used of its turn
  bool clockRunning[2] = {};
  // The game's moves; currentPly moves stand on the board, the rest can be replayed.
  std::vector<std::string> moves;
  int currentPly = 0;
  int firstSide = 1;  // the side that made the first recorded move
  bool thinking = false;  // a think runs (the computer's or a ponder)
  bool hasEval = false;
  int32_t redScore = 0;  // from Red's view
  int depth = 0;
  std::string evalText;
  std::string bestLine;
  // The opening book's moves for the position on the board, each with the book's counter when
  // it keeps one; or, when none are listed, why.
  std::vector<std::string> bookMoves;
  bool bookCounted = false;
  std::string bookNote;
  // Analysis mode: its heading and its lines, best first; they take the place of the above.
  std::string analysisHeading;
  std::vector<std::string> analysisLines;
};

// The book is looked up as the lab's book block looks it up, and only while no think may be
// asking it for the computer's move.
PanelModel BuildPanelModel(const OverlayInputs& in, const uint8_t (&computerPlays)[2]);
// "+85" or "-120"; a decided score as the moves to mate ("红方5步杀").
std::string ScoreText(int32_t redScore);
// "01:59" (whole seconds, counted up), or "-00:03" once the time is spent.
std::string ClockText(int32_t ms);
