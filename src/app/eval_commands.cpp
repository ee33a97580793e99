#include "app/eval_commands.h"

#include <QCoreApplication>
#include <string>

#include "app/game_flow.h"
#include "app/input_state.h"
#include "app/main_window.h"
#include "app/option_commands.h"
#include "app/shell_state.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "eval/core_setup.h"
#include "eval/eval_params.h"
#include "eval/evaluate.h"
#include "platform/files.h"
#include "platform/main_frame.h"
#include "platform/think_details_dialog.h"
#include "platform/virtual_keys.h"
#include "record/game_record.h"
#include "rules/position.h"
#include "search/hash_table.h"
#include "search/search.h"
#include "search/think_report.h"

namespace {

void LoadScript() {
  std::string path;
  const bool chosen = ChooseFile(path, {MarkText("Dialogs", "Evaluation files (*.txt)"), "*.txt"}, "");
  BackToBoard();
  if (!chosen) return;
  // The search reads the parameters and the move tables: it must be gone before they change.
  HaltTheEngine();
  if (ReplaceEvalScript(path)) {
    // The line tables' control sums and the records' values come from the script too.
    BuildMoveTablesFromEval();
    RecomputeRecordValues();
    // Scores stored under the old script would outweigh the new one.
    ClearHashTable();
  }
  ResumeGame();
}

}  // namespace

void EvalKeyE() {
  if (Held(KeyShift)) {
    ShowEvalTables();
    KeyDown[KeyShift] = 0;
    BackToBoard();
  } else if (Held(KeyControl)) {
    OptionKey('E');
    return;  // the option key has drawn its frame
  } else {
    LoadScript();
  }
  DrawFrame();
}

void EvalKeyG() {
  // The search runs on this thread, over the live position: never beside the computer's think.
  if (ComputerToMove()) return;
  AdoptWindowThreadThink();
  ComputeGamePhase();
  int units = 0;
  const int direct = Evaluate(-MateValue, MateValue, units);
  if (ThinkDetails) {
    ThinkDetails->SetText("");
    ThinkDetails->AppendText(Format("side:%s Position eval=%d/%d\r\n", Position.SideToMove == Red ? "RED" : "BLACK",
                                    direct, int(Position.CurrentRecord->value)));
  }
  LastEngineScore = QuiesceIteration();
  PostThinkMessage(ThinkProgress, 1);
  // Its line is shown before a think of the game may follow and take the overlay over.
  if (MainWindow) QCoreApplication::sendPostedEvents(MainWindow);
  DrawFrame();
  // The search above halted the engine: the game goes on as after any other command.
  ResumeGame();
}
