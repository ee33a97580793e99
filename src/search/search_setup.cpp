/*
 * Prepares the search before any think: a hash table sized against physical memory, piece weights
 * and capture scores, per-thread history and pickers, and options loaded from files or set to
 * standalone defaults.
 */
#include "search/search_setup.h"

#include "common/shown_text.h"
#include "common/system_memory.h"
#include "eval/evaluate.h"
#include "search/continuation.h"
#include "search/hash_table.h"
#include "search/move_picker.h"
#include "search/search.h"
#include "search/selective_options.h"
#include "search/think_options.h"
#include "search/time_manager.h"

const char* const TimeTableFailedText = MarkText("Messages", "时间分配选项文件装载失败!");
const char* const TimeTableFailedTitle = MarkText("Messages", "时间分配文件装载失败");

uint32_t BuildHashTable(int32_t megabytes) {
  // A size beyond half the machine's memory would only make the system swap.
  const int32_t cap = PhysicalMemoryMB / 2;
  // The cap applies only when half the memory is at least 16 MB; with 8192 MB installed, a 6000 MB
  // request becomes 4096.
  if (cap >= 16 && megabytes > cap) megabytes = cap;
  return AllocateHashTable(megabytes);
}

void BuildSearchWeights() {
  InitResourceWeights();
  InitCaptureScores();
}

bool SetUpThinking(const std::string& optionFile, const std::string& timeTableFile,
                   const std::string& techniquesFile) {
  AllocateHistoryTable();
  ClearContinuation();
  InitMovePickers();
  LoadThinkOpt(optionFile);
  SetSelectiveDefaults();
  // Defaults come first so a techniques file only overrides what it names; an empty name keeps the
  // defaults.
  if (!techniquesFile.empty()) LoadSelectiveOptions(techniquesFile);
  // Setup succeeds or fails on the time table load alone.
  return Timing.Load(timeTableFile);
}

void UseStandaloneThinkOptions() {
  SetThinkOptDefaults();
  SetSelectiveDefaults();
  EvalComplexity = 2;
  // Neither side is played by the computer, and no thinking or console output is shown.
  ThinkOpt.ComputerPlays[0] = ThinkOpt.ComputerPlays[1] = 0;
  ThinkOpt.ShowThinking = 0;
  ThinkOpt.ConsoleOutput = 0;
}
