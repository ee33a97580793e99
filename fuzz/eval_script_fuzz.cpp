// Evaluation script reader: any text is read and checked without harm, and a script the checks
// pass must evaluate without overflow. The reader runs on its own, not through a whole load:
// the move-delta and line-control tables a load rebuilds take milliseconds and are fed by the
// same bounded values, so rebuilding them on every input would only slow the search down.
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/messages.h"
#include "eval/core_setup.h"
#include "eval/eval_params.h"
#include "eval/evaluate.h"
#include "rules/fen.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const EvalParamSet* const shipped = [] {
    SetMessageHandler([](std::string_view, std::string_view, MessageIcon, bool) { return false; });
    SetUpCore(JB_DATA "/PosVal.txt");
    return new EvalParamSet(EvalParams);
  }();
  static const auto script = std::make_unique<EvalParamSet>();
  *script = *shipped;
  std::string problem;
  const ScriptRead read =
      ReadEvalScriptText(std::string_view(reinterpret_cast<const char*>(data), size), *script, problem);
  // A refusal names its value; nothing else is looked at.
  Require((read == ScriptRead::OutOfBounds) == !problem.empty());
  if (read == ScriptRead::OutOfBounds) return 0;

  EvalParams = *script;
  BuildEvalTables();
  SpecialValuesBox();
  ControlTableBox();
  PieceTableBox(3);
  EvalMirrorReport();
  // The positions reach every evaluation term in each phase.
  for (const char* fen : {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
                          "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b",
                          "3k5/4a4/4c4/9/9/4n4/9/4R4/9/3K5 w", "4k4/9/9/9/2p1p4/9/4P4/9/9/4K4 w"}) {
    SetPositionFromFen(fen, false);
    ComputeGamePhase();
    int units = 0;
    Evaluate(-INT_MAX, INT_MAX, units);
  }
  return 0;
}
