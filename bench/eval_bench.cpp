// Speed of the static evaluation and of the check-related generators.
#include <benchmark/benchmark.h>

#include "eval/core_setup.h"
#include "eval/evaluate.h"
#include "rules/attack.h"
#include "rules/evasions.h"
#include "rules/fen.h"

namespace {

const char* const MiddleFen = "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w";
// Black in check from a rook on its king's file, with pieces to interpose.
const char* const CheckFen = "2bakab2/9/1cn1R1nc1/p1p3p1p/9/9/P1P1P1P1P/1C5C1/9/1NBAKABNR b";

void SetUp(const char* fen) {
  static const bool ready = SetUpCore(JB_DATA "/PosVal.txt");
  (void)ready;
  SetPositionFromFen(fen, false);
  ComputeGamePhase();
}

// Every layer runs: the window is too wide for any lazy return.
void BM_EvaluateFull(benchmark::State& state) {
  SetUp(MiddleFen);
  EvalComplexity = uint8_t(state.range(0));
  int units = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Evaluate(-30000, 30000, units));
  EvalComplexity = 2;
}
BENCHMARK(BM_EvaluateFull)->Arg(0)->Arg(1)->Arg(2);

// The window lies far from the value: the first margin test returns.
void BM_EvaluateLazy(benchmark::State& state) {
  SetUp(MiddleFen);
  int units = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Evaluate(5000, 5001, units));
}
BENCHMARK(BM_EvaluateLazy);

void BM_KingAttack(benchmark::State& state) {
  SetUp(MiddleFen);
  uint16_t blackUnits, redUnits;
  for (auto _ : state) benchmark::DoNotOptimize(KingAttack(Position.SideToMove, blackUnits, redUnits));
}
BENCHMARK(BM_KingAttack);

void BM_RookPins(benchmark::State& state) {
  SetUp(MiddleFen);
  for (auto _ : state) benchmark::DoNotOptimize(RookPins(Position.SideToMove));
}
BENCHMARK(BM_RookPins);

void BM_GenerateEvasions(benchmark::State& state) {
  SetUp(CheckFen);
  const int side = Position.SideToMove;
  MoveSlot checkers[MaxCheckers], list[MaxSideMoves];
  const int checkerCount = GenerateKingCaptures(side ^ 1, checkers);
  if (!checkerCount) state.SkipWithError("the position must be in check");
  for (auto _ : state) {
    int n = GenerateEvasions(side, checkers, checkerCount, list, EvadeCapture);
    n += GenerateEvasions(side, checkers, checkerCount, list + n, EvadeInterpose | EvadeKingSteps);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_GenerateEvasions);

// For comparison: what the search would do without the evasion generator.
void BM_AllMovesInCheck(benchmark::State& state) {
  SetUp(CheckFen);
  MoveSlot list[MaxSideMoves];
  for (auto _ : state) benchmark::DoNotOptimize(GenerateAllMoves(Position.SideToMove, list));
}
BENCHMARK(BM_AllMovesInCheck);

void BM_GenerateQuietChecks(benchmark::State& state) {
  SetUp(MiddleFen);
  MoveSlot list[MaxQuietChecks];
  for (auto _ : state) benchmark::DoNotOptimize(GenerateQuietChecks(Position.SideToMove, list, QuietChecksKnights));
}
BENCHMARK(BM_GenerateQuietChecks);

}  // namespace

BENCHMARK_MAIN();
