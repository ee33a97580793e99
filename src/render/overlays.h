#pragma once
// The flat overlay drawn over every frame in window pixels: the status column, the check
// image, the opening-book block and the evaluation curve; and the think overlay drawn with
// each progress report of a think (best-move arrow and the think-details line).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rules/position.h"
#include "search/think_report.h"

class OpeningBook;

// What the engine is doing while the window draws. Only an idle engine leaves the live
// position, the hash table and the book free to read.
enum class ThinkActivity : uint8_t { Idle, Pondering, ComputerThinking };

// Filled by the game flow for each frame.
struct OverlayInputs {
  int width = 0;  // client area in pixels
  int height = 0;
  const BoardArrays* board = nullptr;  // the displayed position
  ThinkActivity activity = ThinkActivity::Idle;
  bool humanToMove = true;  // the player plays the displayed side to move
  MoveSlot ponderMove = 0;  // the predicted reply a ponder think runs on
  int32_t ponderMs = 0;     // since the ponder think began
  int32_t remainingMs[2] = {};  // game clock by side (0 Black, 1 Red)
  // The side to move's turn: the time it has used so far, and whether its clock runs (it
  // does not while a box waits for the player, nor once the game has ended).
  int32_t clockUsedMs = 0;
  bool clockRunning = false;
  bool gameOver = false;  // ended by mate, a draw, a resignation or an engine's fault
  // The game record (records 0 .. gameLength - 1) and the displayed ply. A think writes the
  // records above the ply it searches, unless they are a copy no think touches (settled).
  const MoveRecord* records = nullptr;
  bool recordsSettled = false;
  int32_t gameLength = 0;
  int32_t gamePly = 0;
  int32_t lastEngineScore = 0;
  ThinkReport lastThink;   // the last published results
  ThinkReport runningThink;  // the newest report of the think that runs, while one does
  std::string statusText;  // the engine's status text (ThinkStatusText)
  bool chineseNotation = false;  // PvLanguage
  OpeningBook* book = nullptr;   // looked up only while no think may use it
  bool upsideDown = false;
  bool showEvalCurve = false;
};

struct OverlayResult {
  int bookSelection = -1;  // the book move under the mouse, -1 when none
};

// Everything the core and the view know: the display position, the game record, the last
// think's results, the options, the book and what the think thread is doing.
OverlayInputs CoreOverlayInputs();
// The game flow adds what it owns (clock, pondering, notation choice); empty by default.
extern std::function<void(OverlayInputs&)> GameOverlayInputs;

// The book move under the mouse, set by every overlay pass; -1 when none.
extern int16_t BookMoveUnderMouse;

// Once, with the GL context current: the bitmap font's display lists.
void InitOverlays();

// The overlay pass, after DrawScene.
OverlayResult DrawOverlays(const OverlayInputs& inputs);

// The player's view: of the figures over the board only the check image (the panel beside the
// board shows the rest); no book move is under the mouse.
OverlayResult DrawPlayerOverlays(const OverlayInputs& inputs);

// ---- Parts of the pass, as data, for the tests and the drawing ----

struct OverlayLine {
  int x = 0;
  int y = 0;  // baseline, pixels up from the bottom of the window
  float colour[3] = {1, 1, 1};
  std::string text;
};

// The search option and statistics lines, the step line and the status line, in order.
std::vector<std::string> SearchStatusTexts(const OverlayInputs& inputs, float hashFillPercent);
// The whole status column from y = H - 12 down, 13 pixels apart.
std::vector<OverlayLine> StatusColumn(const OverlayInputs& inputs);

// The book block: heading at y = H - 142, state line, one line per move ("%d %s"), and the
// selection; moves lists the position's book moves.
std::vector<OverlayLine> BookBlock(const OverlayInputs& inputs, const std::vector<uint16_t>& moves, int selection);
// The index of the book move line under the mouse (client pixels, y down), or -1.
int BookLineUnderMouse(int height, int moveCount, int mouseX, int mouseY);

// The curve's points relative to the axis origin before any flip: x = 600 i / (n - 1),
// y = score x h / 150 with h = H / 2 - 20. Empty for fewer than two moves.
struct CurvePoint {
  float x, y;
};
std::vector<CurvePoint> EvalCurvePoints(const MoveRecord* records, int gameLength, int height);
void DrawEvalCurve(const OverlayInputs& inputs, bool flip);

// ---- The think overlay ----

struct ThinkProgressContext {
  const BoardArrays* board = nullptr;  // the displayed position, for the Chinese move texts
  MoveSlot ponderMove = 0;             // the predicted reply a pondering think searches after, or 0
  bool chineseNotation = false;
  bool bookMove = false;  // the reported move comes from the opening book
};

// The lines to append to the think-details window: bookNote ("开局库走法:") comes first
// when set; line is the progress line.
struct ThinkDetailsText {
  std::string bookNote;
  std::string line;
};
ThinkDetailsText ThinkProgressText(const ThinkReport& report, bool final, const ThinkProgressContext& context);

// For each progress report (final: after an iteration or at the end): draws the best move's
// arrow in the 3D view and the progress line along the bottom of the window over the frame
// in the back buffer, and keeps both for the next frames. The caller swaps the buffers and
// appends the returned text to the think-details window.
ThinkDetailsText DrawThinkProgress(const ThinkReport& report, bool final, const ThinkProgressContext& context);
// At the start of a think: the arrow and the line of the previous one go.
void ClearThinkOverlay();
