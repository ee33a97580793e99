#include "app/option_commands.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_flow.h"
#include "app/input_state.h"
#include "app/main_window.h"
#include "app/shell_state.h"
#include "app/text_windows.h"
#include "common/messages.h"
#include "common/shown_text.h"
#include "eval/evaluate.h"
#include "platform/files.h"
#include "platform/gl_surface.h"
#include "platform/main_frame.h"
#include "platform/virtual_keys.h"
#include "rules/position.h"
#include "search/think_options.h"

namespace {

template <typename T>
void Toggle(Relaxed<T>& field) {
  field = T(field ? 0 : 1);
}

// (value + 1) mod n; a negative value (never produced by a key) starts the cycle again.
template <typename T>
void Cycle(Relaxed<T>& field, int n) {
  const int next = (int(field) + 1) % n;
  field = T(next < 0 ? 0 : next);
}

using Change = void (*)();

// One variant of a key. The rows of a key are in the order its modifiers are tested: the first
// row whose modifier is held runs (modifier 0 = plain, always matches). A row without a change
// belongs to another command, so the key is not an option key with that modifier.
struct OptionRow {
  int key;
  int modifier;
  Change change;
};

constexpr int Plain = 0;
constexpr int HistoryRatioWhole = 16384;

const OptionRow OptionRows[] = {
    // The overlay recomputes the hash fill statistic with each frame drawn while no think runs.
    {KeyF8, 'Z', [] { Toggle(ThinkOpt.StoreRepetitionsInHash); }},
    {KeyF8, KeyShift, [] { Toggle(ThinkOpt.HashWindowCheck); }},
    {KeyF8, KeyControl, [] { Toggle(ThinkOpt.AlwaysReplaceHash); }},
    {KeyF8, Plain, [] { Toggle(ThinkOpt.UseHashTable); }},

    {KeyF9, KeyShift, [] { Cycle(ThinkOpt.MaxFullWidthExt, 30); }},
    {KeyF9, KeyControl, [] { Cycle(ThinkOpt.QsCheckExtMax, 25); }},
    {KeyF9, 'Z', [] { Cycle(ThinkOpt.QsBadCapLimit, 10); }},
    {KeyF9, Plain, [] { Cycle(ThinkOpt.CheckExtLeafDistance, 30); }},

    {KeyF11, KeyShift, [] {}},
    {KeyF11, KeyControl, [] { Toggle(ThinkOpt.RecaptureExtension); }},
    {KeyF11, 'Z', [] { Toggle(ThinkOpt.SingleReplyExtension); }},
    {KeyF11, Plain, [] { Toggle(ThinkOpt.CheckExtension); }},

    // 6..11: below 11 one up, 11 back to 6 (the remainder keeps the sign of value - 5).
    {KeyF12, KeyShift, [] { ThinkOpt.NullReduceSwitchDepth = (ThinkOpt.NullReduceSwitchDepth - 5) % 6 + 6; }},
    {KeyF12, KeyControl, [] { Cycle(ThinkOpt.NullMoveMinDepth, 6); }},
    {KeyF12, Plain, [] { Toggle(ThinkOpt.UseNullMove); }},

    {'P', Plain, [] { Toggle(ThinkOpt.UsePVS); }},
    {'I', Plain, [] { Toggle(ThinkOpt.UseIID); }},

    {'H', KeyControl, [] { Toggle(ThinkOpt.HistoryPruneResearch); }},
    {'H', KeyShift, [] { Cycle(ThinkOpt.HistoryPruneMinDepth, 6); }},
    {'H', 'Z', [] { Cycle(ThinkOpt.HistoryPruneWidth, 6); }},
    {'H', 'X', [] { ThinkOpt.HistoryPruneRatio = 0; }},
    {'H', 'A', [] { Toggle(ThinkOpt.HistoryPrunePV); }},
    // In 1/16384, up to the whole (every quiet move whose history is below one, the shipped
    // default), then 0, which turns the pruning off.
    {'H', Plain, [] { ThinkOpt.HistoryPruneRatio = (ThinkOpt.HistoryPruneRatio + 256) % (HistoryRatioWhole + 256); }},

    {'U', KeyShift, [] { Toggle(ThinkOpt.QuickSort); }},
    {'U', KeyControl, [] { Toggle(ThinkOpt.FastRookCannonGen); }},
    {'U', Plain, [] { Toggle(ThinkOpt.OneMoveAtATime); }},

    {'O', KeyControl, [] { Toggle(ThinkOpt.ChaseDetection); }},
    {'O', Plain, [] { Toggle(ThinkOpt.RepetitionDetection); }},

    // SHIFT+E and plain E are the evaluation script's.
    {'E', KeyShift, nullptr},
    {'E', KeyControl, [] { Cycle(EvalComplexity, 3); }},

    // Switched on, each shows its window too: the player may have closed it.
    {KeyTab, KeyShift,
     [] {
       Toggle(ThinkOpt.ConsoleOutput);
       if (ThinkOpt.ConsoleOutput) OpenConsoleWindow();
     }},
    {KeyTab, KeyControl,
     [] {
       Toggle(ThinkOpt.ShowThinking);
       if (ThinkOpt.ShowThinking) ShowThinkDetails();
     }},
    {KeyTab, Plain, [] { Toggle(ThinkOpt.ShowEvalCurve); }},
};

const FileFilter OptFilter{MarkText("Dialogs", "Chess Opt Files (*.opt)"), "*.opt"};

// Reads an option file over the record. A file longer than the record is not an option file;
// a shorter one changes only its own bytes. Values outside what the search can run with are
// loaded clamped, and the user is told.
void LoadOptions(const std::string& path) {
  std::error_code error;
  const bool isFile = std::filesystem::is_regular_file(path, error);
  const auto size = isFile ? std::filesystem::file_size(path, error) : 0;
  std::ifstream file;
  if (isFile && !error && size <= uintmax_t(ThinkOptSize)) file.open(path, std::ios::binary);
  uint8_t read[ThinkOptSize];
  if (file.is_open()) file.read(reinterpret_cast<char*>(read), ThinkOptSize);
  if (!file.is_open() || file.bad() || size_t(file.gcount()) != size) {
    ShowMessage(ShownText("Messages", "无法读取选项文件: ") + path, ShownText("Messages", "读取选项文件"),
                MessageIcon::Warning);
    return;
  }
  // The think reads the record as it goes: it must be gone before the record changes.
  HaltTheEngine();
  uint8_t bytes[ThinkOptSize];
  ThinkOptToBytes(bytes);
  std::memcpy(bytes, read, size_t(size));
  if (!ThinkOptFromBytes(bytes))
    ShowMessage(ShownText("Messages", "选项文件中有超出范围的值, 已改为最接近的允许值"),
                ShownText("Messages", "读取选项文件"), MessageIcon::Warning);
  // The options just loaded may hand the side to move to the computer or take it away.
  ResumeGame();
}

void SaveOptions(const std::string& path) {
  if (FileExists(path) && !AskYesNo(ShownText("Messages", "文件已经存在是否覆盖?"), ShownText("Messages", "警告!")))
    return;
  if (!SaveThinkOpt(path))
    ShowMessage(ShownText("Messages", "无法写入选项文件: ") + path, ShownText("Messages", "保存选项文件"),
                MessageIcon::Warning);
}

}  // namespace

bool OptionKey(int key) {
  for (const OptionRow& row : OptionRows) {
    if (row.key != key || (row.modifier != Plain && !Held(row.modifier))) continue;
    if (!row.change) return false;
    row.change();
    DrawFrame();
    return true;
  }
  return false;
}

void OptionFileKeyF6() {
  if (Held(KeyShift)) {
    std::string path;
    const bool chosen = ChooseFile(path, OptFilter, "", ChooseFor::Save);
    BackToBoard();
    if (chosen) SaveOptions(path);
    // The dialog swallowed the key-up.
    KeyDown[KeyShift] = 0;
  } else if (Held(KeyControl)) {
    SetThinkOptDefaults();
  } else {
    std::string path;
    const bool chosen = ChooseFile(path, OptFilter, "");
    BackToBoard();
    if (chosen) LoadOptions(path);
  }
  DrawFrame();
}
