#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>

#include "eval/eval_params.h"
#include "eval/evaluate.h"
#include "rules/attack.h"
#include "rules/makemove.h"
#include "search/hash_table.h"
#include "search/continuation.h"
#include "search/eval_cache.h"
#include "search/move_picker.h"
#include "search/search.h"
#include "search/search_threads.h"
#include "search/see.h"
#include "search/selective.h"
#include "search/selective_options.h"
#include "search/think_options.h"
#include "search/time_manager.h"

constinit thread_local uint64_t SearchNodeCount = 0;
constinit thread_local uint64_t QuiesceNodeCount = 0;
constinit thread_local int16_t IterationDepth = 0;
constinit thread_local int16_t QuiesceEntryPly = 0;
Relaxed<uint8_t> StopThinking = 1;
constinit thread_local PvLine PvTable[MaxPly + 1];
int32_t ResourceWeight[32];
int32_t RootMoveCount[2];

namespace {

// What a null-move search told about the node.
enum ThreatKind : uint8_t { NoThreat = 0, NullThreat = 1, InCheckThreat = 2, MateThreat = 3 };

bool IsRecaptureTarget(int captured) {
  if (captured >= 32) return false;
  const int type = PieceTypeOfId[captured];
  return type == Knight || type == Rook || type == Cannon;
}


// The side's moves at the root less the weights of its pieces taken since, never below 0.
int32_t ResourceCount(int side) {
  int32_t count = RootMoveCount[side];
  for (const MoveRecord* r = RootRecord; r < ThisPosition().CurrentRecord; ++r)
    if (r->captured < 32 && ColourOf(r->captured) == side) count -= ResourceWeight[r->captured];
  return count < 0 ? 0 : count;
}

// Whether the move ends on an empty point or its capture scores below the good threshold.
bool QuietOrWeak(uint32_t move) {
  return !IsCaptureMove(move) || CaptureScoreOf(move) < CaptureGoodThreshold;
}

}  // namespace

constinit thread_local const MoveRecord* RootRecord = nullptr;
constinit thread_local uint64_t NodeClassCount[3];

bool IsRecapture() {
  const MoveRecord& mine = ThisPosition().CurrentRecord[-1];
  const MoveRecord& theirs = ThisPosition().CurrentRecord[-2];
  return IsRecaptureTarget(mine.captured) && IsRecaptureTarget(theirs.captured) &&
         MoveTo(mine.move) == MoveTo(theirs.move);
}

bool InCheck() { return ThisPosition().CurrentRecord[-1].givesCheck; }
bool PreviousMoveGaveCheck() { return ThisPosition().CurrentRecord[-2].givesCheck; }

void InitResourceWeights() {
  constexpr int32_t ByType[7] = {0, 1, 2, 3, 6, 6, 1};
  for (int id = 0; id < 32; ++id) ResourceWeight[id] = ByType[PieceTypeOfId[id]];
}

void UpdatePv(int ply, uint32_t move, int rootIndex) {
  PvLine& line = PvTable[ply];
  const PvLine& child = PvTable[ply + 1];
  line.moves[0] = move & 0xFFFF;
  uint32_t n = child.count;
  if (n > MaxPly - 1) n = MaxPly - 1;
  for (uint32_t i = 0; i < n; ++i) line.moves[i + 1] = child.moves[i];
  line.count = n + 1;
  line.rootIndex = rootIndex;
}

bool TimeToStop() {
  if (SearchNodeCount % 8192 != 0) return false;
  // A helper only reports its nodes: the thread that thinks watches the limits and the clock.
  if (IsHelperThread()) {
    ReportHelperNodes();
    return false;
  }
  if (SearchLimits.nodes && ThinkNodeCount() >= SearchLimits.nodes) {
    StopThinking = 1;
    return Stopping();
  }
  if (!ComputerPlaysDisplaySide() || IterationDepth <= ThinkOpt.MinDepth) return false;
  if (StopThinking) return Stopping();
  if (Timing.InSearch(ThinkClockMs(), SoftDeadline, HardDeadline)) {
    StopThinking = 1;
    return Stopping();
  }
  return false;
}

int32_t AlphaBeta(int ply, int32_t depth, int32_t alpha, int32_t beta, int8_t kind) {
  // 1-2. Clock and stop.
  // The flag first, the depth only once it is set: the test stays two loads at every node.
  if ((TimeToStop() || StopThinking) && Stopping()) return -MateValue;

  // 3. A king that can be taken (only possible at the root).
  if (ply == 0 && IsAttackingKing(ThisPosition().SideToMove)) {
    if (alpha < MateValue && MateValue < beta) {
      MoveSlot captures[MaxCheckers];
      if (GenerateKingCaptures(ThisPosition().SideToMove, captures) > 0) {
        PvTable[0].count = 1;
        PvTable[0].moves[0] = captures[0];
      }
    }
    return MateValue;
  }

  // 4. Horizon: quiescence, unless in check (then the node is searched in full).
  const bool inCheck = InCheck();
  const int8_t nodeKind = kind;
  const MoveSlot excluded = ExcludedMove[ply];
  if ((depth <= 0 && !inCheck) || ply >= QuiesceHandOverPly) {
    QuiesceEntryPly = int16_t(ply);
    const int32_t v = Quiesce(ply, alpha, beta);
    if (ThinkOpt.StoreQuiesceInHash && ply < IterationDepth)
      HashStore(depth, v, v <= alpha ? HashUpper : v >= beta ? HashLower : HashExact, 0);
    if (alpha < v && v < beta) PvTable[ply].count = 0;
    return v;
  }

  // 5. Mate-distance bound.
  ++SearchNodeCount;
  int32_t best = ply - MateValue;
  if (best >= beta) return best;

  // 6. Repetitions.
  uint32_t repetitionMove = 0;
  if (ThinkOpt.RepetitionDetection) {
    int32_t v;
    const uint8_t result = RepetitionProbe(ply, v, repetitionMove);
    if (result != NoRepetition) {
      if (alpha < v && v < beta) {
        if (result == PlainRepetition && (repetitionMove & 0xFFFF)) {
          PvTable[ply].count = 1;
          PvTable[ply].moves[0] = repetitionMove & 0xFFFF;
        } else {
          PvTable[ply].count = 0;
        }
      }
      if (result == PlainRepetition && ThinkOpt.StoreRepetitionsInHash) HashStore(0, v, HashExact, repetitionMove);
      return v;
    }
  }

  // 7. The mate bound raises alpha; the entry alpha decides the bound type.
  const int32_t entryAlpha = alpha;
  if (best > alpha) alpha = best;

  // 8. Hash table. Principal-variation nodes never return from it.
  // A search without the excluded move neither takes nor leaves a bound for the position.
  uint32_t hashMove = repetitionMove;
  if (excluded) {
    hashMove = 0;
  } else if (!(repetitionMove & 0xFFFF)) {
    uint8_t code;
    const int32_t v = HashProbe(depth, alpha, beta, hashMove, code);
    if (ThinkOpt.UseHashTable && (code == ProbeExact || code == ProbeCuts) && kind != PvNode) return v;
  }

  // 8a. The static evaluation, for the selective techniques; whether it rose over the side's last one.
  const int32_t staticEval = NeedsStaticEval() && !inCheck ? StaticEvaluation() : NoHashValue;
  StaticEvalAt[ply] = staticEval;
  const bool improving = staticEval != NoHashValue && (ply < 2 || StaticEvalAt[ply - 2] == NoHashValue ||
                                                       staticEval > StaticEvalAt[ply - 2]);
  const bool mayPrune = kind != PvNode && !inCheck && !excluded && staticEval != NoHashValue &&
                        std::abs(beta) < WinValue;

  // 8b. Reverse futility: far enough above beta that no move will bring it back below.
  if (mayPrune && Selective.ReverseFutility && depth <= Selective.ReverseFutilityDepth &&
      staticEval - Selective.ReverseFutilityMargin * (depth - (improving ? 1 : 0)) >= beta)
    return staticEval;

  // 8c. Razoring: so far below alpha that only a capture could help; quiescence decides.
  if (mayPrune && Selective.Razoring && depth <= Selective.RazorDepth &&
      staticEval + Selective.RazorMargin * depth < alpha) {
    QuiesceEntryPly = int16_t(ply);
    const int32_t v = Quiesce(ply, alpha, alpha + 1);
    if (v <= alpha) return v;
  }

  // 9. Null move.
  uint8_t threat = inCheck ? InCheckThreat : NoThreat;
  if (ThinkOpt.UseNullMove && kind != PvNode && beta < WinValue && !inCheck && !PreviousMoveGaveCheck() &&
      depth >= ThinkOpt.NullMoveMinDepth && !excluded) {
    const bool adaptive = Selective.AdaptiveNullMove && staticEval != NoHashValue;
    int units;
    const bool worthIt = (adaptive ? staticEval >= beta : depth <= 4 || CachedEvaluate(alpha, beta, units) >= beta) &&
                         (GamePhase < 2 || ResourceCount(ThisPosition().SideToMove) > 12);
    if (worthIt) {
      const int32_t nullDepth = adaptive ? depth - 4 - depth / 4 - std::min((staticEval - beta) / 200, 3) : depth - 4;
      MakeNullMove();
      MoveKeyAt(ply) = -1;
      int32_t v = -AlphaBeta(ply + 1, nullDepth, -beta, -beta + 1, int8_t(-kind));
      UnmakeNullMove();
      if (v <= -WinValue) threat = MateThreat;
      else if (v < ThisPosition().CurrentRecord->value - NullThreatMargin) threat = NullThreat;
      else threat = NoThreat;
      if (v >= beta && !Stopping()) {
        bool cut = true;
        if (depth > 4 && GamePhase >= 2) {
          MoveSlot verifyMove = hashMove;
          v = SearchMoveList(ply, nullDepth, alpha, beta, verifyMove, CutNode);
          if (v < beta) cut = false;
          else if (ThinkOpt.StoreQuiesceInHash && ply < IterationDepth && !Stopping())
            HashStore(nullDepth, beta, HashLower, verifyMove);
        }
        if (cut) return v - EvalParams.NullMoveMarginValue > beta ? v - EvalParams.NullMoveMarginValue : beta;
      }
    }
  }

  // 10. Internal iterative deepening for a move to try first.
  if (Selective.InternalReduction && kind != PvNode && depth >= 4 && !(hashMove & 0xFFFF) && !excluded) {
    --depth;
  } else if (ThinkOpt.UseIID && depth > ThinkOpt.IIDReduction && !(hashMove & 0xFFFF) && !excluded) {
    MoveSlot iidMove = 0;
    SearchMoveList(ply, depth - ThinkOpt.IIDReduction, alpha, beta, iidMove, kind);
    hashMove = iidMove;
  }

  // 11. History reductions are allowed here?
  const bool mayReduce = (ThinkOpt.HistoryPrunePV || kind != PvNode) && threat == NoThreat &&
                         depth >= ThinkOpt.HistoryPruneMinDepth;

  // 11a. Singular extension: the hash move is searched a ply deeper when every other move
  // falls well below its score; when even they reach beta, the node is cut at once.
  MoveSlot singular = 0;
  if (Selective.SingularExtension && !excluded && ply > 0 && depth >= Selective.SingularDepth &&
      (hashMove & 0xFFFF)) {
    const SingularResult result = TestSingular(ply, depth, beta, hashMove & 0xFFFF, kind);
    if (result.cut && kind != PvNode) return result.value;
    if (result.singular) singular = hashMove & 0xFFFF;
  }

  // 12. The move loop.
  MovePicker& picker = MovePickers[ply];
  picker.Init(hashMove);
  PvTable[ply + 1].count = 0;
  int movesSearched = 0;
  int32_t gain = 0;
  MoveSlot bestMove = 0;
  const bool defenderFree = HasFreePieces(ThisPosition().SideToMove ^ 1);
  MoveSlot quietsTried[64];
  int quietCount = 0;
  // What the pruning tests below take from the node alone, worked out once: most moves they
  // see are pruned, so each test is a few compares a move.
  const bool seePruning = Selective.StaticExchange && kind != PvNode && !inCheck && ply > 0 &&
                          depth <= Selective.FutilityDepth;
  const int32_t seeFloor = -Selective.SeePruneMargin * depth;
  const bool quietPruning = !inCheck && ply > 0 && staticEval != NoHashValue && defenderFree;
  const int pruneCount = quietPruning && Selective.LateMovePruning && depth <= Selective.LateMovePruningDepth
                             ? LateMoveCount(depth, improving)
                             : INT_MAX;
  const bool futility = quietPruning && Selective.Futility && kind != PvNode && depth <= Selective.FutilityDepth;
  const int32_t futilityValue = futility ? staticEval + Selective.FutilityMargin * (depth + 1) : 0;
  std::optional<CheckTest> checks;  // set up for the first move that needs it
  auto givesCheck = [&checks](MoveSlot m) {
    if (!checks) checks.emplace(ThisPosition().SideToMove);
    return checks->Gives(m);
  };
  while (const MoveSlot m = picker.Next()) {
    if (excluded && SameMove(m, excluded)) continue;
    const bool capture = IsCaptureMove(m);
    const bool killer = picker.phase == PhaseKiller2 || picker.phase == PhaseBadCapturesStart;
    // Captures that lose material are not tried near the leaves.
    if (seePruning && capture && best > -WinValue && !CaptureCannotLose(m) && StaticExchange(m) < seeFloor) continue;
    const bool lateQuiet = !capture && !killer && !IsCounterMove(ply, m);

    // Quiet moves near the leaves: past a count, or when even a margin over the evaluation
    // stays below alpha, they are not tried (checks always are).
    if (lateQuiet && quietPruning && best > -WinValue && !SameMove(m, singular) &&
        (movesSearched >= pruneCount || (futility && futilityValue <= alpha)) && !givesCheck(m))
      continue;
    const int16_t continuationKey = ContinuationKeyOf(m);
    PrefetchHashSlot(KeyAfterMove(m));
    if (MakeMove(m)) continue;
    const bool givesCheck = ThisPosition().CurrentRecord[-1].givesCheck;
    MoveKeyAt(ply) = continuationKey;
    if (!capture && quietCount < 64) quietsTried[quietCount++] = m;

    int32_t newDepth = depth - 1;
    bool extended = false;
    if (threat >= InCheckThreat) {
      extended = true;
    } else if (ThinkOpt.RecaptureExtension && IsRecapture()) {
      extended = true;
    } else if (ThinkOpt.SingleReplyExtension && kind == PvNode && picker.phase < PhaseBadCaptures &&
               int64_t(beta) - alpha >= SingularMargin / 2 && SameMove(m, picker.singularMove)) {
      extended = true;
    } else if (singular && SameMove(m, singular)) {
      extended = true;
    }
    if (extended) newDepth = depth;

    int32_t v;
    bool searched = false;
    if (Selective.LateMoveReduction) {
      // Late moves are searched shallower with a zero window; one that beats alpha is searched again.
      if (depth >= 3 && !inCheck && !extended && movesSearched >= (nodeKind == PvNode ? 2 : 1) &&
          (!capture || picker.phase == PhaseBadCaptures)) {
        int32_t r = LateMoveReduction(depth, movesSearched + 1);
        if (nodeKind == CutNode) ++r;
        if (!improving) ++r;
        if (nodeKind == PvNode) --r;
        if (givesCheck || !lateQuiet) --r;
        if (threat != NoThreat) --r;
        if (!capture) {
          const int32_t ratio = HistoryRatioAfterMake();
          if (ratio >= 8192) --r;
          else if (ratio < 1024) ++r;
        }
        r = std::clamp(r, 0, newDepth - 1);
        if (r > 0) {
          v = -AlphaBeta(ply + 1, newDepth - r, -alpha - 1, -alpha, kind == PvNode ? CutNode : int8_t(-kind));
          searched = v <= alpha;
        }
      }
    } else if (mayReduce && best > -WinValue && !extended && movesSearched >= ThinkOpt.HistoryPruneWidth &&
               picker.phase == PhaseQuietMoves && HistoryRatioAfterMake() < ThinkOpt.HistoryPruneRatio) {
      --newDepth;
    }

    if (searched) {
      // The reduced search failed low: the move is no better than alpha.
    } else if (ThinkOpt.UsePVS && kind == PvNode && best > -WinValue) {
      v = -AlphaBeta(ply + 1, newDepth, -alpha - 1, -alpha, CutNode);
      if (alpha < v && v < beta) v = -AlphaBeta(ply + 1, newDepth, -beta, -alpha, PvNode);
    } else {
      v = -AlphaBeta(ply + 1, newDepth, -beta, -alpha, int8_t(-kind));
    }
    if (!searched && ThinkOpt.HistoryPruneResearch && newDepth < depth - 1 && v >= beta && !extended &&
        !Selective.LateMoveReduction)
      v = -AlphaBeta(ply + 1, newDepth + 1, -beta, -alpha, int8_t(-kind));
    UnmakeMove();

    if (!Stopping() && v > best) {
      gain = v - best;
      best = v;
      bestMove = m;
      if (v > alpha) {
        if (v >= beta) break;
        alpha = v;
      }
    }
    if (kind == CutNode) kind = AllNode;
    ++movesSearched;
  }

  // 13. Results.
  if (best == ply - MateValue) {
    if (best > entryAlpha) PvTable[ply].count = 0;
    return best;
  }
  const uint8_t type = best <= entryAlpha ? HashUpper : best >= beta ? HashLower : HashExact;
  ++NodeClassCount[type == HashUpper ? 0 : type == HashLower ? 1 : 2];
  if (type != HashUpper && QuietOrWeak(bestMove)) {
    const int cell = HistoryCellBefore(bestMove);
    const bool quiet = !IsCaptureMove(bestMove);
    if (quiet && type == HashLower) ContinuationCutoff(ply, depth, bestMove, quietsTried, quietCount);
    if (type == HashLower) picker.ChargeCutoff();
    else if (gain > SingularMargin) picker.singularMove = bestMove & 0xFFFF;
    if (quiet) HistoryGood(cell);
    picker.UpdateKillers(bestMove);
    if (!IsHashMoveWord(bestMove)) HistoryAdd(cell, depth);
  }
  if (type == HashExact && ply > 0) UpdatePv(ply, bestMove, 0);
  if (depth >= 1 && !excluded &&
      ((best < WinValue && best > -WinValue) || best > MateStoreLimit || best < -MateStoreLimit))
    HashStore(depth, best, type, bestMove);
  return best;
}

int32_t SearchMoveList(int ply, int32_t depth, int32_t alpha, int32_t beta, MoveSlot& bestMove, int8_t kind) {
  const int32_t childDepth = InCheck() ? depth : depth - 1;
  int32_t best = ply - MateValue;
  MovePicker& picker = MovePickers[ply];
  picker.Init(bestMove);
  while (const MoveSlot m = picker.Next()) {
    const int16_t continuationKey = ContinuationKeyOf(m);
    PrefetchHashSlot(KeyAfterMove(m));
    if (MakeMove(m)) continue;
    MoveKeyAt(ply) = continuationKey;
    int32_t v;
    if (ThinkOpt.UsePVS && kind == PvNode && best > -WinValue) {
      v = -AlphaBeta(ply + 1, childDepth, -alpha - 1, -alpha, CutNode);
      if (alpha < v && v < beta) v = -AlphaBeta(ply + 1, childDepth, -beta, -alpha, PvNode);
    } else {
      v = -AlphaBeta(ply + 1, childDepth, -beta, -alpha, int8_t(-kind));
    }
    UnmakeMove();
    if (!Stopping() && v > best) {
      bestMove = m;
      best = v;
      if (v > alpha) {
        alpha = v;
        if (v >= beta) return v;
      }
    }
  }
  return best;
}
