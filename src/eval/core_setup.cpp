#include "eval/core_setup.h"

#include "eval/eval_params.h"
#include "eval/evaluate.h"
#include "rules/move_tables.h"
#include "rules/position.h"

void BuildConstantTables() {
  InitRulesConstants();
  InitPinWeights();
}

void BuildHashKeys() { InitZobristKeys(); }

void BuildMoveTablesFromEval() {
  LineControlSource control;
  control.rookTable = EvalParams.RookControlTable;
  control.cannonTable = EvalParams.CannonControlTable;
  for (int i = 0; i < 2; ++i) {
    control.rookWeights[i] = EvalParams.RookLineWeights[i];
    control.cannonWeights[i] = EvalParams.CannonLineWeights[i];
  }
  BuildMoveTables(control);
}

bool SetUpCore(const std::string& evalScriptPath) {
  BuildConstantTables();
  BuildHashKeys();
  bool loaded = LoadEvalScript(evalScriptPath);
  BuildMoveTablesFromEval();
  NewGamePosition();
  return loaded;
}
