#pragma once
// What a think publishes and how it tells its host: the results the window reads, the
// three notifications (posted to the window by the game, printed by jadeboard-engine),
// the console trace and the opening-book lookup. Each seam has a default for headless use.
#include <cstdint>
#include <functional>

#include "rules/movegen.h"
#include "search/search.h"

// Notification codes (the window message's wParam).
constexpr int ThinkClear = 0;     // lParam 1, at the start of every think
constexpr int ThinkProgress = 1;  // lParam 0: a new best line; lParam 1: after an iteration or at the end
constexpr int ThinkDone = 3;      // lParam 0, after the computer's own think

// The published results. The think thread writes them; another thread reads them only
// after it has been told (from the snapshot handed to the notifier) or has joined the thread.
struct ThinkReport {
  MoveSlot bestMove = 0;      // first move of the published PV; 0 until one is known
  int32_t rootScore = 0;
  int32_t depthReached = 0;   // 0 for a book move, 1 for a single legal move
  PvLine pv;                  // copy of PV line 0 at the last publication
  float elapsed = 0;          // ms since the think started
  int32_t shownDepth = 0;
  uint64_t totalNodes = 0;    // search plus quiescence nodes
  float nodesPerMs = 0;
  bool fromBook = false;      // the move comes from the opening book, not from a search
};
extern ThinkReport ThinkPublished;
extern char ThinkStatistics[256];  // the closing statistics text of the last think
extern char ThinkStatusText[256];  // set when the engine foresees its loss

// The host's seams. The notifier gets a snapshot it may copy; it runs on the think thread.
using ThinkNotifier = std::function<void(int message, int lParam, const ThinkReport& snapshot)>;
using ThinkConsoleWriter = std::function<void(const char* text)>;
// Fills the move and returns true when the opening book knows the root position.
using BookLookupFunction = std::function<bool(MoveSlot& move)>;

void SetThinkNotifier(ThinkNotifier notifier);
void SetThinkConsole(ThinkConsoleWriter writer);  // default: standard output
void SetBookLookup(BookLookupFunction lookup);    // default: finds nothing
// The protocols' book switch (usebook, OwnBook): off, the think never asks the book.
extern Relaxed<uint8_t> BookEnabled;

void PostThinkMessage(int message, int lParam);
void WriteThinkConsole(const char* text);
bool LookUpBook(MoveSlot& move);

// The think: returns the root score and leaves the best move and PV in ThinkPublished.
int32_t Think(uint8_t maxDepth);
// The start of every think: history, killers, game phase, clock and statistics reset.
void PrepareThink();
// One iteration at depth 0 (the quiescence search) on the caller's thread: the G command.
// Publishes its line and score as a think does, without notifying.
int32_t QuiesceIteration();
// The think thread's entry: Think(MaxDepth), then ThinkDone when the computer plays the
// side on display.
int ThinkThreadProc();

// The root list of the last think, in the order of its last iteration.
struct RootMove {
  MoveSlot move;
  int32_t key;
};
extern constinit thread_local RootMove RootList[MaxSideMoves];  // each search thread its own
extern constinit thread_local int32_t RootCount;
extern int32_t RootFallbackCount;
