#pragma once
// The selective search's switches and parameters. They live apart from the 272-byte option
// record so that old option files keep their layout: a text file of "Name value" lines
// ("SearchTechniques.txt"). With every switch off the search is the designed one.
#include <cstdint>
#include <string>
#include <vector>

#include "common/relaxed.h"

struct SelectiveOptions {
  Relaxed<int32_t> LateMoveReduction;     // logarithmic reductions of late moves
  Relaxed<int32_t> LmrDivisor;            // reduction = ln(depth) x ln(move number) x 100 / divisor
  Relaxed<int32_t> ReverseFutility;       // static null move
  Relaxed<int32_t> ReverseFutilityDepth;
  Relaxed<int32_t> ReverseFutilityMargin; // per ply of depth
  Relaxed<int32_t> Futility;              // quiet moves that cannot reach alpha
  Relaxed<int32_t> FutilityDepth;
  Relaxed<int32_t> FutilityMargin;        // base; the same again per ply of depth
  Relaxed<int32_t> LateMovePruning;       // quiet moves past a count at shallow depth
  Relaxed<int32_t> LateMovePruningDepth;
  Relaxed<int32_t> Razoring;
  Relaxed<int32_t> RazorDepth;
  Relaxed<int32_t> RazorMargin;           // per ply of depth
  Relaxed<int32_t> StaticExchange;        // exchange evaluation orders and prunes captures
  Relaxed<int32_t> SeePruneMargin;        // per ply of depth, captures losing more are skipped
  Relaxed<int32_t> Aspiration;            // root windows around the last score
  Relaxed<int32_t> AspirationWindow;
  Relaxed<int32_t> AdaptiveNullMove;      // null-move reduction grows with depth and the margin over beta
  Relaxed<int32_t> CounterMoves;
  Relaxed<int32_t> ContinuationHistory;
  Relaxed<int32_t> SingularExtension;
  Relaxed<int32_t> SingularDepth;
  Relaxed<int32_t> MateDeepening;         // a found mate does not end the think while a shorter one may exist
  Relaxed<int32_t> InternalReduction;     // outside the principal variation, a node without a hash move
                                          // is searched a ply shallower instead of by internal deepening
};

extern SelectiveOptions Selective;

struct SelectiveField {
  const char* name;
  bool check;  // a switch (0/1), else a number within min..max
  int32_t min, max, defaultValue;
  Relaxed<int32_t> SelectiveOptions::*field;
};
const std::vector<SelectiveField>& SelectiveFields();

void SetSelectiveDefaults();
// Every switch off: the designed search.
void SetSelectiveOff();
// Values are brought into range; unknown names and malformed lines are skipped (and
// counted in `skipped` when given). False only when the file cannot be read.
bool LoadSelectiveOptions(const std::string& path, int* skipped = nullptr);
bool SaveSelectiveOptions(const std::string& path);
// The same text as the file, for reading from memory (the fuzz target, tests).
int ParseSelectiveText(const std::string& text);
std::string SelectiveText();
