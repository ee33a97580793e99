#pragma once
// The engine's start-up steps, in the order the game shows them.
#include <cstdint>
#include <string>

// The transposition table from the configured megabytes, cleared. Returns its slot count.
uint32_t BuildHashTable(int32_t megabytes);
// Tables that follow MoveTable: the resource weights by piece and the capture scores.
void BuildSearchWeights();
// The history table and the per-ply pickers, then ThinkOpt from the option file (a failed
// load is passed over), the search techniques (their defaults, then the techniques file when
// one is named and present), then the time table. False when the time table fails to load.
bool SetUpThinking(const std::string& optionFile, const std::string& timeTableFile,
                   const std::string& techniquesFile = "");

// The options of a think measured or tested on its own: the defaults, every evaluation
// layer, every search technique at its default, no computer side (so no clock ends it), no progress reports, no console trace.
void UseStandaloneThinkOptions();

// The time table's failure message and title.
extern const char* const TimeTableFailedText;   // "时间分配选项文件装载失败!"
extern const char* const TimeTableFailedTitle;  // "时间分配文件装载失败"
