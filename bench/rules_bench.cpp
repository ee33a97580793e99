// Speed of the rules core: perft, generation, make/unmake, the attack test.
#include <benchmark/benchmark.h>

#include "eval/core_setup.h"
#include "rules/attack.h"
#include "rules/fen.h"
#include "rules/makemove.h"
#include "rules/movegen.h"
#include "rules/perft.h"

namespace {

const char* const StartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
const char* const MiddleFen = "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w";

void SetUp(const char* fen) {
  static const bool ready = SetUpCore(JB_DATA "/PosVal.txt");
  (void)ready;
  SetPositionFromFen(fen, false);
}

void BM_PerftStart(benchmark::State& state) {
  SetUp(StartFen);
  const int depth = int(state.range(0));
  uint64_t nodes = 0;
  for (auto _ : state) benchmark::DoNotOptimize(nodes = Perft(depth));
  state.counters["nodes"] = double(nodes);
  state.counters["nps"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsIterationInvariantRate);
  if (depth == 5 && nodes != 133312995) state.SkipWithError("perft 5 count is wrong");
}
BENCHMARK(BM_PerftStart)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GenerateAllMoves(benchmark::State& state) {
  SetUp(MiddleFen);
  MoveSlot moves[MaxSideMoves];
  for (auto _ : state) benchmark::DoNotOptimize(GenerateAllMoves(Position.SideToMove, moves));
}
BENCHMARK(BM_GenerateAllMoves);

void BM_GenerateCaptures(benchmark::State& state) {
  SetUp(MiddleFen);
  MoveSlot moves[MaxSideMoves];
  for (auto _ : state) benchmark::DoNotOptimize(GenerateCaptures(Position.SideToMove, moves));
}
BENCHMARK(BM_GenerateCaptures);

void BM_MakeUnmake(benchmark::State& state) {
  SetUp(MiddleFen);
  MoveSlot moves[MaxSideMoves];
  const int n = GenerateAllMoves(Position.SideToMove, moves);
  for (auto _ : state)
    for (int i = 0; i < n; ++i)
      if (!MakeMove(&moves[i])) UnmakeMove();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MakeUnmake);

void BM_IsAttackingKing(benchmark::State& state) {
  SetUp(MiddleFen);
  for (auto _ : state) {
    benchmark::DoNotOptimize(IsAttackingKing(Red));
    benchmark::DoNotOptimize(IsAttackingKing(Black));
  }
}
BENCHMARK(BM_IsAttackingKing);

void BM_LeavesKingAttacked(benchmark::State& state) {
  SetUp(MiddleFen);
  MoveSlot moves[MaxSideMoves];
  const int side = Position.SideToMove;
  const int n = GenerateAllMoves(side, moves);
  for (auto _ : state)
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(LeavesKingAttacked(moves[i], side));
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LeavesKingAttacked);

}  // namespace

BENCHMARK_MAIN();
