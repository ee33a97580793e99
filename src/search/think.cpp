#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "eval/eval_params.h"
#include "eval/evaluate.h"
#include "record/notation.h"
#include "rules/attack.h"
#include "rules/makemove.h"
#include "search/easy_move.h"
#include "search/hash_table.h"
#include "search/continuation.h"
#include "search/move_picker.h"
#include "search/multi_pv.h"
#include "search/search_threads.h"
#include "search/selective.h"
#include "search/selective_options.h"
#include "search/strength.h"
#include "search/think_options.h"
#include "search/think_report.h"
#include "search/time_manager.h"

ThinkReport ThinkPublished;
char ThinkStatistics[256];
char ThinkStatusText[256];
constinit thread_local RootMove RootList[MaxSideMoves]{};
constinit thread_local int32_t RootCount = 0;
int32_t RootFallbackCount = 0;
Relaxed<int64_t> SoftDeadline = 0;
Relaxed<int64_t> HardDeadline = 0;
ThinkLimits SearchLimits;
constinit thread_local int16_t SelectiveDepth = 0;

namespace {

void BuildRootListOnce();

ThinkNotifier Notifier;
ThinkConsoleWriter Console;
BookLookupFunction Book;


void Publish() {
  ThinkPublished.pv = PvTable[0];
  if (PvTable[0].count > 0) ThinkPublished.bestMove = PvTable[0].moves[0];
}

bool Shown(int32_t score) {
  return ThinkOpt.ShowThinking && (IterationDepth > ThinkOpt.ShowFromDepth || std::abs(score) >= WinValue);
}

void UpdateElapsed() {
  ThinkPublished.elapsed = float(ThinkClockMs() - ThinkOpt.ThinkStartTime);
  ThinkPublished.totalNodes = ThinkNodeCount();
}

bool IgnoreBans = false;

bool IsBanned(uint32_t move) {
  if (IgnoreBans) return false;
  for (int i = 0; i < SearchLimits.bannedCount && i < 128; ++i)
    if (SameMove(SearchLimits.banned[i], move)) return true;
  return false;
}

// The root list holds the moves the think may answer with: legal and not banned.
bool InRootList(uint32_t move) {
  if (!(move & 0xFFFF)) return false;
  for (int i = 0; i < RootCount; ++i)
    if (SameMove(RootList[i].move, move)) return true;
  return false;
}

// Root moves: every legal move not banned, quiet ones keyed by history and captures by
// capture score. When every legal move is banned, the bans are dropped.
void BuildRootList() {
  BuildRootListOnce();
  if (RootCount == 0 && SearchLimits.bannedCount > 0) {
    IgnoreBans = true;
    BuildRootListOnce();
    IgnoreBans = false;
  }
}

void BuildRootListOnce() {
  MoveSlot moves[MaxSideMoves];
  const int side = ThisPosition().SideToMove;
  const int n = GenerateAllMoves(side, moves);
  RootCount = 0;
  for (int i = 0; i < n; ++i) {
    if (LeavesKingAttacked(moves[i], side)) continue;
    const uint32_t m = moves[i] & 0xFFFF;
    if (IsBanned(m)) continue;
    const int32_t key = IsCaptureMove(m) ? CaptureScoreOf(m)
                                         : int32_t(HistoryTable[HistoryCellBefore(m)].score) - 32767;
    RootList[RootCount++] = {m, key};
  }
}

void SortRootList() {
  for (int i = 1; i < RootCount; ++i) {
    const RootMove m = RootList[i];
    int j = i - 1;
    while (j >= 0 && RootList[j].key < m.key) {
      RootList[j + 1] = RootList[j];
      --j;
    }
    RootList[j + 1] = m;
  }
}

// After a lost iteration without a line to play: the most promising legal move.
MoveSlot FallbackMove() {
  BuildRootList();
  RootFallbackCount = RootCount;
  SortRootList();
  return RootCount > 0 ? RootList[0].move : 0;
}

void ConsoleLine(int depth, int32_t score) {
  const PvLine& line = PvTable[0];
  std::string text = std::to_string(depth) + " v=" + std::to_string(score) + " " +
                     PvToText(std::span<const MoveSlot>(line.moves, line.count), score) + "\n";
  WriteThinkConsole(text.c_str());
}

void WriteStatistics() {
  const float elapsed = ThinkPublished.elapsed;
  ThinkPublished.nodesPerMs = elapsed > 1e-8f ? float(ThinkPublished.totalNodes) / elapsed : 0.0f;
  const uint64_t sum = NodeClassCount[0] + NodeClassCount[1] + NodeClassCount[2];
  auto share = [sum](uint64_t n) { return sum ? double(n) / double(sum) : 0.0; };
  std::snprintf(ThinkStatistics, sizeof ThinkStatistics,
                "共%ld个非叶子节点,其中Alpha节点占%.4f %.4f %.4f(%ld/%d=%.2f)\n共评价%ld个叶子节点,nps=%.4f",
                long(sum), share(NodeClassCount[0]), share(NodeClassCount[1]), share(NodeClassCount[2]), 0L, 0,
                0.0, long(QuiesceNodeCount), double(ThinkPublished.nodesPerMs));
}

// The level that limits this think, or null at full strength.
const StrengthLevel* ThinkLevel() {
  const int level = SearchLimits.level;
  if (level < 1 || level >= FullStrengthLevel) return nullptr;
  return &StrengthLevelInfo(level);
}

// After a limited think: the root moves within the level's margin of the best one are scored
// one iteration shallower, and one of them is chosen. Every candidate comes from the root
// list, so it is legal and not banned. A decided game, a stopped think or a repetition the
// root answered at once keep the search's own move.
void ChooseMoveAtLevel(const StrengthLevel& level, int depth, int32_t best) {
  if (StopThinking || depth < 1 || std::abs(best) >= WinValue || PvTable[0].count == 0) return;
  const MoveSlot bestMove = PvTable[0].moves[0] & 0xFFFF;
  if (!InRootList(bestMove)) return;
  uint32_t excluded = 0;
  if (ThinkOpt.RepetitionDetection) {
    int32_t v;
    uint32_t move;
    const uint8_t result = RepetitionProbe(0, v, move);
    if (result == PlainRepetition) return;
    if (result == NoRepetition) excluded = move & 0xFFFF;
  }
  LevelCandidate candidates[MaxSideMoves];
  int count = 0;
  candidates[count++] = {bestMove, 0};
  const int32_t floor = best - level.margin;
  for (int i = 0; i < RootCount; ++i) {
    const MoveSlot m = RootList[i].move & 0xFFFF;
    if (SameMove(m, bestMove) || (excluded && SameMove(m, excluded)) || MakeMove(m)) continue;
    const int32_t v = -AlphaBeta(1, depth - 1, -best, -(floor - 1), PvNode);
    UnmakeMove();
    if (Stopping()) return;
    if (v >= floor) candidates[count++] = {m, std::min(best - v, level.margin)};
  }
  const uint64_t seed = SearchLimits.seed ^ (uint64_t(ThisPosition().CurrentRecord->key) * 0x9E3779B97F4A7C15ull);
  const MoveSlot chosen = candidates[PickLevelCandidate(candidates, count, level.margin, seed)].move;
  if (SameMove(chosen, bestMove)) return;
  PvTable[0].count = 1;
  PvTable[0].moves[0] = chosen;
  PvTable[0].rootIndex = 0;
  Publish();
}

// One iteration: with aspiration, first a window around the last score, widened on the side
// that failed until the score falls inside it.
int32_t SearchIteration(int depth, int32_t lastScore) {
  if (!Selective.Aspiration || depth < 5 || std::abs(lastScore) >= WinValue)
    return SearchRoot(depth, -MateValue, MateValue);
  int32_t delta = Selective.AspirationWindow;
  int32_t alpha = std::max(lastScore - delta, -MateValue), beta = std::min(lastScore + delta, MateValue);
  while (true) {
    const int32_t v = SearchRoot(depth, alpha, beta);
    if (Stopping() || StopThinking) return v;
    if (v <= alpha && alpha > -MateValue) {
      beta = (alpha + beta) / 2;
      alpha = std::max(v - delta, -MateValue);
    } else if (v >= beta && beta < MateValue) {
      beta = std::min(v + delta, MateValue);
    } else {
      return v;
    }
    delta += delta;
    if (delta > 800) alpha = -MateValue, beta = MateValue;
  }
}

}  // namespace


int64_t ThinkClockMs() {
  using Clock = std::chrono::steady_clock;
  static const Clock::time_point start = Clock::now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

bool ComputerPlaysDisplaySide() {
  const bool computer = ThinkOpt.ComputerPlays[DisplaySideToMove & 1];
  // Pairs with the release fence of RestartThinkClock: a think handed to the clock sees
  // the clock's new deadlines.
  std::atomic_thread_fence(std::memory_order_acquire);
  return computer;
}

void RestartThinkClock() {
  const int64_t start = ThinkClockMs();
  const int32_t limit = ThinkOpt.TimeLimit;
  SoftDeadline = start + limit;
  HardDeadline = SearchLimits.hardLimitMs > 0 ? start + SearchLimits.hardLimitMs : Timing.HardDeadline(start, limit);
  ThinkOpt.ThinkStartTime = int32_t(start);
  std::atomic_thread_fence(std::memory_order_release);
}

void SetThinkNotifier(ThinkNotifier notifier) { Notifier = std::move(notifier); }
void SetThinkConsole(ThinkConsoleWriter writer) { Console = std::move(writer); }
void SetBookLookup(BookLookupFunction lookup) { Book = std::move(lookup); }

void PostThinkMessage(int message, int lParam) {
  if (Notifier) Notifier(message, lParam, ThinkPublished);
}

void WriteThinkConsole(const char* text) {
  if (Console) Console(text);
  else std::fputs(text, stdout);
}

Relaxed<uint8_t> BookEnabled = 1;

bool LookUpBook(MoveSlot& move) { return BookEnabled && Book && Book(move); }

int32_t SearchRoot(int32_t depth, int32_t alpha, int32_t beta) {
  if (TimeToStop() || Stopping()) return -MateValue;
  const int side = ThisPosition().SideToMove;
  if (IsAttackingKing(side)) {
    if (alpha < MateValue && MateValue < beta) {
      MoveSlot captures[MaxCheckers];
      const int n = GenerateKingCaptures(side, captures);
      for (int i = 0; i < n; ++i) {
        if (IsBanned(captures[i] & 0xFFFF)) continue;
        PvTable[0].count = 1;
        PvTable[0].moves[0] = captures[i] & 0xFFFF;
        break;
      }
    }
    return MateValue;
  }
  const bool inCheck = InCheck();
  if (depth < 1 && !inCheck) {
    const int32_t v = Quiesce(0, alpha, beta);
    if (alpha < v && v < beta) PvTable[0].count = 0;
    return v;
  }
  ++SearchNodeCount;
  int32_t best = -MateValue;
  if (beta <= -MateValue) return best;

  // Repetitions: a repeated root position is scored at once with the move played from it
  // before, unless the host forbids that move; a move with which the computer has checked
  // ever since the repeated position is not played again.
  uint32_t excluded = 0;
  if (ThinkOpt.RepetitionDetection) {
    int32_t v;
    uint32_t move;
    const uint8_t result = RepetitionProbe(0, v, move);
    if (result == PlainRepetition && InRootList(move)) {
      if (alpha < v && v < beta) {
        PvTable[0].count = (move & 0xFFFF) ? 1 : 0;
        PvTable[0].moves[0] = move & 0xFFFF;
        PvTable[0].rootIndex = 0;
      }
      return v;
    }
    // The opponent's perpetual check is not scored here: the computer must still answer it.
    if (result == NoRepetition && (move & 0xFFFF)) excluded = move & 0xFFFF;
  }

  uint32_t hashMove = 0;
  if (!excluded) {
    uint8_t code;
    HashProbe(depth, alpha > -MateValue ? alpha : -MateValue, beta, hashMove, code);
  }
  const int32_t rookBonus = int32_t(double(EvalParams.PieceBaseValue[Rook]) * 1.33);
  for (int i = 0; i < RootCount; ++i)
    if ((hashMove & 0xFFFF) && SameMove(RootList[i].move, hashMove)) RootList[i].key += rookBonus;
  SortRootList();
  PvTable[1].count = 0;
  StaticEvalAt[0] = NeedsStaticEval() && !inCheck ? StaticEvaluation() : NoHashValue;

  const int32_t entryAlpha = alpha;
  int32_t gain = 0;
  MoveSlot bestMove = 0;
  // A helper leaves the clock and the reports to the thread that thinks.
  const bool helper = IsHelperThread();
  for (int i = 0; i < RootCount; ++i) {
    RootMove& root = RootList[i];
    const MoveSlot m = root.move;
    const int16_t continuationKey = ContinuationKeyOf(m);
    if ((excluded && SameMove(m, excluded)) || MakeMove(m)) {
      root.key = -MateValue;
      continue;
    }
    MoveKeyAt(0) = continuationKey;
    if (!helper) Timing.CurrentRootMoveIndex = i;
    const bool extended = inCheck || (ThinkOpt.RecaptureExtension && IsRecapture()) ||
                          (ThinkOpt.SingleReplyExtension && int64_t(beta) - alpha >= SingularMargin / 2 &&
                           SameMove(m, MovePickers[0].singularMove));
    const int32_t newDepth = extended ? depth : depth - 1;

    int32_t v;
    if (ThinkOpt.UsePVS && best > -WinValue) {
      v = -AlphaBeta(1, newDepth, -alpha - 1, -alpha, CutNode);
      if (alpha < v && v < beta) {
        if (!helper) Timing.OnRootFailHigh();
        v = -AlphaBeta(1, newDepth, -beta, -alpha, PvNode);
      }
    } else {
      v = -AlphaBeta(1, newDepth, -beta, -alpha, PvNode);
    }
    root.key = v > alpha ? (v < beta ? v : beta) : entryAlpha;
    UnmakeMove();

    if (!Stopping() && v > best) {
      if (!helper && (best == -MateValue || v > alpha)) Timing.NewRootBest(depth, v);
      gain = v - best;
      best = v;
      bestMove = m;
      if (v >= beta) break;
      if (v > alpha) {
        alpha = v;
        UpdatePv(0, m, i);
        if (!helper && Shown(v)) {
          Publish();
          ThinkPublished.rootScore = v;
          PostThinkMessage(ThinkProgress, 0);
        }
      }
    }
  }

  if (best > -MateValue) {
    const uint8_t type = best <= entryAlpha ? HashUpper : best >= beta ? HashLower : HashExact;
    if (type != HashUpper && (!IsCaptureMove(bestMove) || CaptureScoreOf(bestMove) < CaptureGoodThreshold)) {
      const int cell = HistoryCellBefore(bestMove);
      if (type == HashExact && gain > SingularMargin) MovePickers[0].singularMove = bestMove & 0xFFFF;
      if (!IsCaptureMove(bestMove)) HistoryGood(cell);
      HistoryAdd(cell, depth);
    }
    if (std::abs(best) < WinValue || std::abs(best) > MateStoreLimit) HashStore(depth, best, type, bestMove);
  } else if (-MateValue > entryAlpha) {
    PvTable[0].count = 0;
  }
  return best;
}

void PrepareThink() {
  ClearHistory();
  ResetKillers();
  PrepareSelectiveSearch();
  ComputeGamePhase();
  {
    MoveSlot scratch[MaxSideMoves];
    RootMoveCount[Black] = GenerateAllMoves(Black, scratch);
    RootMoveCount[Red] = GenerateAllMoves(Red, scratch);
  }
  RestartThinkClock();
  Timing.StartThink();
  SelectiveDepth = 0;
  PvTable[0].count = 0;
  SearchNodeCount = QuiesceNodeCount = 0;
  NodeClassCount[0] = NodeClassCount[1] = NodeClassCount[2] = 0;
  IterationDepth = 0;
  ThinkPublished.elapsed = 0;
  ThinkPublished.totalNodes = 0;
}

int32_t QuiesceIteration() {
  MoveRecord* root = ThisPosition().CurrentRecord;
  RootRecord = root;
  if (root[-1].lastIrreversible < root - 4) root[-1].lastIrreversible = root - 4;
  PrepareThink();
  StopThinking = 0;
  const int32_t v = AlphaBeta(0, 0, -MateValue, MateValue, PvNode);
  StopThinking = 1;
  Publish();
  ThinkPublished.bestMove = PvTable[0].count > 0 ? PvTable[0].moves[0] : 0;
  ThinkPublished.rootScore = v;
  ThinkPublished.depthReached = 0;
  ThinkPublished.fromBook = false;
  ThinkPublished.shownDepth = 0;
  UpdateElapsed();
  if (ThinkOpt.ConsoleOutput) ConsoleLine(0, v);
  return v;
}

int32_t Think(uint8_t maxDepth) {
  StopThinking = 0;
  PostThinkMessage(ThinkClear, 1);

  // Repetitions older than four plies before the root are not the search's business.
  MoveRecord* root = ThisPosition().CurrentRecord;
  RootRecord = root;
  if (root[-1].lastIrreversible < root - 4) root[-1].lastIrreversible = root - 4;

  ThinkPublished.bestMove = 0;
  ThinkPublished.pv.count = 0;
  ThinkPublished.depthReached = 0;
  ThinkPublished.fromBook = false;
  ThinkStatusText[0] = '\0';
  ClearMultiPvLines();
  const int side = ThisPosition().SideToMove;
  if (HasNoLegalMove(side)) {
    ThinkPublished.rootScore = -MateValue;
    StopThinking = 1;
    return -MateValue;
  }

  PrepareThink();
  int32_t rootScore = 0;

  // A book move that is not legal here (a damaged book, a key collision) or that the host
  // forbids is never played.
  MoveSlot bookMove = 0;
  if (ComputerPlaysDisplaySide() && LookUpBook(bookMove) && (bookMove & 0xFFFF) &&
      IsPseudoLegal(side, bookMove) && !LeavesKingAttacked(bookMove, side) && !IsBanned(bookMove & 0xFFFF)) {
    PvTable[0].count = 1;
    PvTable[0].moves[0] = bookMove & 0xFFFF;
    PvTable[0].rootIndex = 0;
    Publish();
    ThinkPublished.rootScore = rootScore = 0;
    ThinkPublished.depthReached = 0;
    ThinkPublished.fromBook = true;
    PostThinkMessage(ThinkProgress, 0);
  } else {
    BuildRootList();
    if (RootCount < 2) {
      PvTable[0].count = 1;
      PvTable[0].moves[0] = RootList[0].move;
      PvTable[0].rootIndex = 0;
      Publish();
      int units;
      ThinkPublished.rootScore = rootScore = Evaluate(-MateValue, MateValue, units);
      ThinkPublished.depthReached = 1;
      PostThinkMessage(ThinkProgress, 0);
    } else {
      const StrengthLevel* level = ThinkLevel();
      if (level && level->maxDepth < maxDepth) maxDepth = level->maxDepth;
      // A level keeps its strength: its think has no helpers.
      if (!level) StartHelpers(maxDepth);
      int32_t lastScore = 0;
      for (int d = 1; d < int(maxDepth) + 1; ++d) {
        IterationDepth = int16_t(d);
        Timing.IterationStart();
        const int32_t v = SearchIteration(d, lastScore);
        // Iteration 1 always completes: a stop asked for earlier is honoured after it.
        const bool stopped = Stopping();
        if (!stopped || PvTable[0].count > 0) {
          Publish();
          if (!stopped) {
            ThinkPublished.depthReached = d;
            ThinkPublished.rootScore = rootScore = lastScore = v;
            Timing.IterationDone(d, v, PvTable[0].count > 0 ? PvTable[0].moves[0] : 0);
          }
        }
        if (!stopped) SearchOtherLines(d, v);
        if (stopped || StopThinking) break;
        if (level && level->nodes && SearchNodeCount + QuiesceNodeCount >= level->nodes) break;
        if (d > 1 && ComputerPlaysDisplaySide() && d > ThinkOpt.MinDepth) {
          const int64_t start = ThinkOpt.ThinkStartTime;
          // An easy move must earn its early stop: the other moves are searched against the
          // best score less the margin, one iteration shallower.
          if (std::abs(v) < WinValue && PvTable[0].count > 0 &&
              Timing.EasyMoveTestDue(start, ThinkClockMs(), SoftDeadline)) {
            const int32_t bound = v - Timing.EasyMoveMargin;
            Timing.EasyMoveTestResult(OtherRootMovesFallBelow(d - 1, bound, PvTable[0].moves[0]));
          }
          if (Stopping() || Timing.BetweenIterations(start, ThinkClockMs(), SoftDeadline)) break;
        }
        UpdateElapsed();
        if (ThinkOpt.ShowThinking && (d > ThinkOpt.ShowFromDepth || std::abs(v) >= WinValue)) {
          ThinkPublished.shownDepth = d;
          PostThinkMessage(ThinkProgress, 1);
        }
        // A mate found deeper than the iteration may have a shorter one the next iterations find.
        if (v >= WinValue && Selective.MateDeepening && MateValue - v > d && d < int(maxDepth)) continue;
        if (std::abs(v) >= WinValue) {
          if (v < 1) {
            if (d < 2 && PvTable[0].count > 0 && RootFallbackCount != 0) {
              ThinkPublished.bestMove = 0;
              WriteThinkConsole("nobestmove\n");
            } else {
              std::snprintf(ThinkStatusText, sizeof ThinkStatusText,
                            "计算机已预测到%d层后会输(若玩家走法正确),但试图找到一个最顽强的走法", d);
              if (!(ThinkPublished.bestMove & 0xFFFF)) ThinkPublished.bestMove = FallbackMove();
            }
          }
          break;
        }
        if (std::abs(v) < MateValue && ThinkOpt.ConsoleOutput) ConsoleLine(d, v);
      }
      if (level) ChooseMoveAtLevel(*level, ThinkPublished.depthReached, lastScore);
      UpdateElapsed();
      ThinkPublished.shownDepth = IterationDepth;
      PostThinkMessage(ThinkProgress, 1);
    }
  }

  UpdateElapsed();
  WriteStatistics();
  StopThinking = 1;
  WaitForHelpers();
  return rootScore;
}

uint64_t ThinkNodeCount() { return SearchNodeCount + QuiesceNodeCount + HelperNodeCount(); }

void HelperThink(int index, int maxDepth) {
  ClearHistory();
  ResetKillers();
  PrepareSelectiveSearch();
  RootRecord = ThisPosition().CurrentRecord;
  SelectiveDepth = 0;
  PvTable[0].count = 0;
  SearchNodeCount = QuiesceNodeCount = 0;
  NodeClassCount[0] = NodeClassCount[1] = NodeClassCount[2] = 0;
  IterationDepth = 0;
  // Odd helpers start an iteration deeper, so the threads spread over two depths.
  int32_t lastScore = 0;
  for (int d = 1 + (index & 1); d <= maxDepth && !StopThinking; ++d) {
    IterationDepth = int16_t(d);
    const int32_t v = SearchIteration(d, lastScore);
    if (Stopping()) break;
    lastScore = v;
  }
}

int ThinkThreadProc() {
  ThinkPublished.rootScore = Think(ThinkOpt.MaxDepth);
  if (ComputerPlaysDisplaySide()) PostThinkMessage(ThinkDone, 0);
  return 0;
}
