/*
 * Keeps a list of outside engines in a file and lets the player add, remove and choose engines
 * from it. Every command reloads the list from the file, edits its copy, and passes it to Store.
 * Store writes the list, halts the engine and hands the chosen command line on, so a change takes
 * effect at once. The chosen field counts from 1, and 0 stands for the built-in engine. The
 * per-side choice is not stored in the file: it goes straight to ChooseSideEngine.
 */
#include "app/engine_menu.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "app/game_flow.h"
#include "app/input_state.h"
#include "app/main_window.h"
#include "app/outside_engine.h"
#include "common/messages.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "platform/list_chooser.h"
#include "platform/main_frame.h"
#include "rules/types.h"

// Each title is marked under the "Engines" context and is looked up again through ShownText each
// time a dialog shows it.
const char* const AddEngineTitle = MarkText("Engines", "添加引擎");
const char* const EngineArgsTitle = MarkText("Engines", "引擎参数");
const char* const RemoveEngineTitle = MarkText("Engines", "删除引擎");
const char* const ChooseEngineTitle = MarkText("Engines", "选择引擎");
const char* const BuiltInEngineName = MarkText("Engines", "内置引擎");
const char* const SideEngineTitle = MarkText("Engines", "一方的引擎");
const char* const FollowChosenEngine = MarkText("Engines", "与“选择引擎”相同");

namespace {

bool SaveEngineList(const EngineList& list) {
  // Written aside and renamed, so a failed write never leaves half a list.
  const std::string part = std::string(EngineListFileName) + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << WriteEngineList(list);
    // On a failed flush the ".part" file stays behind and the old list is untouched.
    if (!out.flush()) return false;
  }
  std::error_code error;
  // The error_code overload reports a failed rename instead of throwing.
  std::filesystem::rename(part, EngineListFileName, error);
  return !error;
}

void Apply(const EngineList& list) {
  // chosen counts from 1, so chosen 2 applies engines[1], and 0 passes an empty command line.
  ChooseOutsideEngine(list.chosen ? EngineCommandLine(list.engines[list.chosen - 1]) : "");
}

void Store(const EngineList& list) {
  // A failed save only warns: the new choice still plays for this run.
  if (!SaveEngineList(list))
    ShowMessage(Format(ShownText("Engines", "无法保存%s").c_str(), EngineListFileName), "", MessageIcon::Warning);
  // The game goes on with the new choice: the command's caller starts its think.
  HaltTheEngine();
  Apply(list);
}

// The names keep the list's order, so a position in this vector is the 0-based index into
// list.engines.
std::vector<std::string> Names(const EngineList& list) {
  std::vector<std::string> names;
  for (const ListedEngine& e : list.engines) names.push_back(EngineCommandLine(e));
  return names;
}

}  // namespace

EngineList LoadEngineList() {
  std::ifstream in(EngineListFileName, std::ios::binary);
  EngineList list;
  // A missing or unreadable file gives a default-constructed list.
  if (!in) return list;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ReadEngineList(text, list);
  return list;
}

void LoadEngineChoice() { Apply(LoadEngineList()); }

void AddEngineCommand() {
  EngineList list = LoadEngineList();
  // The limit is checked before any dialog opens, so a full list never asks for a program.
  if (list.engines.size() >= MaxListedEngines) {
    ShowStatement(ShownText("Engines", "引擎已满,请先删除一个"), ShownText("Engines", AddEngineTitle));
    return;
  }
  QFileDialog dialog(nullptr, QString::fromStdString(ShownText("Engines", AddEngineTitle)));
  dialog.setObjectName(QStringLiteral("EngineProgramDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  BackToBoard();
  if (!chosen) return;
  const std::string program = dialog.selectedFiles().first().toStdString();
  bool ok = false;
  const QString args = QInputDialog::getText(nullptr, QString::fromStdString(ShownText("Engines", EngineArgsTitle)),
                                             QCoreApplication::translate("Engines", "程序的参数(可以不填):"),
                                             QLineEdit::Normal, "", &ok);
  BackToBoard();
  if (!ok) return;
  // simplified() trims the arguments and turns every run of whitespace, line breaks included, into
  // one space, so only the program path can still hold a line break.
  ListedEngine engine{program, args.simplified().toStdString()};
  // The file keeps one line per field: a program or arguments holding a line break cannot be kept.
  if (program.find_first_of("\r\n") != std::string::npos) {
    ShowStatement(ShownText("Engines", "这个程序的路径无法保存"), ShownText("Engines", AddEngineTitle));
    return;
  }
  list.engines.push_back(engine);
  // The engine just added plays from now on.
  list.chosen = list.engines.size();
  Store(list);
}

void RemoveEngineCommand() {
  EngineList list = LoadEngineList();
  if (list.engines.empty()) {
    ShowStatement(ShownText("Engines", "没有添加过引擎"), ShownText("Engines", RemoveEngineTitle));
    return;
  }
  int index = -1;
  const bool chosen = ChooseFromList(ShownText("Engines", RemoveEngineTitle), ShownText("Engines", "删除哪一个引擎?"),
                                     Names(list), index);
  BackToBoard();
  if (!chosen || index < 0 || size_t(index) >= list.engines.size()) return;
  list.engines.erase(list.engines.begin() + index);
  // The engines after it move up; the removed one's side goes back to the built-in engine.
  if (list.chosen == size_t(index) + 1) list.chosen = 0;
  else if (list.chosen > size_t(index) + 1) --list.chosen;
  Store(list);
}

void ChooseEngineCommand() {
  EngineList list = LoadEngineList();
  std::vector<std::string> names = Names(list);
  // With the built-in engine placed first, a row's index equals the 1-based chosen value, so the
  // current choice is also the preselected row.
  names.insert(names.begin(), ShownText("Engines", BuiltInEngineName));
  int index = int(list.chosen);
  const bool chosen = ChooseFromList(ShownText("Engines", ChooseEngineTitle),
                                     ShownText("Engines", "由哪个引擎替电脑走棋?"), names, index);
  BackToBoard();
  // Unlike in removal, index may equal the engine count here, since the vector holds one extra
  // row.
  if (!chosen || index < 0 || size_t(index) > list.engines.size()) return;
  list.chosen = size_t(index);
  Store(list);
}

void ChooseSideEngineCommand(int side) {
  const EngineList list = LoadEngineList();
  std::vector<std::string> names = Names(list);
  names.insert(names.begin(),
               {ShownText("Engines", FollowChosenEngine), ShownText("Engines", BuiltInEngineName)});
  const std::optional<std::string>& now = SideEngineChoice(side);
  int index = 0;
  // Row 0 follows the chosen engine and row 1 is the built-in engine, which the choice stores as
  // an empty string. If no listed command line matches, the row stays at 1, and a duplicate
  // command line selects its last match.
  if (now) {
    index = 1;
    for (size_t i = 0; i < list.engines.size(); ++i)
      if (EngineCommandLine(list.engines[i]) == *now) index = int(i) + 2;
  }
  const std::string question =
      side == Red ? ShownText("Engines", "由哪个引擎走红方?") : ShownText("Engines", "由哪个引擎走黑方?");
  const bool chosen = ChooseFromList(ShownText("Engines", SideEngineTitle), question, names, index);
  BackToBoard();
  if (!chosen || index < 0 || size_t(index) >= names.size()) return;
  // The running think belongs to the engine about to change.
  HaltTheEngine();
  // nullopt goes back to following the chosen engine, and an empty string picks the built-in
  // engine. Row 4 picks engines[2].
  if (index == 0) ChooseSideEngine(side, std::nullopt);
  else if (index == 1) ChooseSideEngine(side, std::string());
  else ChooseSideEngine(side, EngineCommandLine(list.engines[size_t(index) - 2]));
}
