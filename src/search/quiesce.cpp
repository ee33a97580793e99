#include "eval/evaluate.h"
#include "rules/makemove.h"
#include "search/eval_cache.h"
#include "search/hash_table.h"
#include "search/move_picker.h"
#include "search/search.h"
#include "search/see.h"
#include "search/selective_options.h"
#include "search/think_options.h"

int32_t Quiesce(int ply, int32_t alpha, int32_t beta) {
  ++QuiesceNodeCount;
  if (ply > SelectiveDepth) SelectiveDepth = int16_t(ply);

  // Mated here unless a move or the stand pat says otherwise.
  int32_t best = ply - MateValue;
  if (best >= beta) return best;

  // A repetition counts even outside the window.
  if (ThinkOpt.RepetitionDetection && ThisPosition().CurrentRecord[-1].lastIrreversible <= ThisPosition().CurrentRecord - 4) {
    int32_t v;
    uint32_t move;
    if (RepetitionProbe(ply, v, move) != NoRepetition) return v;
  }
  if (best > alpha) alpha = best;

  // The table is read only near the horizon, where its entries are likely to be.
  uint32_t hashMove = 0;
  if (ply < IterationDepth + 2) {
    uint8_t code;
    const int32_t v = HashProbe(0, alpha, beta, hashMove, code);
    if (ThinkOpt.UseHashTable && (code == ProbeExact || code == ProbeCuts)) return v;
  }

  int units;
  if (ply >= MaxPly) return Evaluate(alpha, beta, units);

  MovePicker& picker = MovePickers[ply];
  const bool checkMode = InCheck() && ThinkOpt.CheckExtension;
  picker.evalSlot = 0;
  if (!checkMode) {
    int32_t attackUnits;
    const int32_t v = CachedEvaluate(alpha, beta, attackUnits);
    picker.evalSlot = attackUnits;
    if (v >= beta) return v;
    best = v;
    if (v > alpha) alpha = v;
  }

  picker.InitQuiesce(hashMove, checkMode);
  const bool exchanges = Selective.StaticExchange && !checkMode;
  while (const MoveSlot m = picker.NextQuiesce()) {
    // A capture that loses material once the exchange is played out cannot raise the score.
    if (exchanges && IsCaptureMove(m) && !CaptureCannotLose(m) && StaticExchange(m) < 0) continue;
    PrefetchHashSlot(KeyAfterMove(m));
    if (MakeMove(m)) continue;
    const int32_t v = -Quiesce(ply + 1, -beta, -alpha);
    UnmakeMove();
    if (v > best) {
      best = v;
      if (v > alpha) {
        if (v >= beta) {
          if (IsCaptureMove(m)) picker.UpdateCaptureKillers(m);
          else picker.UpdateKillers(m);
          return best;
        }
        alpha = v;
      }
    }
  }
  return best;
}
