#pragma once
// The outside engines the player has added, and which one plays the computer's side, as the
// small text file the program keeps in its data folder:
//   jadeboard engines 1
//   engine <program>
//   args <arguments as typed>        (optional, right after its engine)
//   chosen <n>                       (0: the built-in engine; n: the n-th engine)
// Standard library only, so the reader can be fuzzed.
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* EngineListFileName = "engines.txt";
inline constexpr size_t MaxListedEngines = 64;

struct ListedEngine {
  std::string program;
  std::string args;
};

struct EngineList {
  std::vector<ListedEngine> engines;
  size_t chosen = 0;  // 0: built-in; otherwise engines[chosen - 1]
};

// False, leaving `list` empty with the built-in engine chosen, when the text is not such a file.
bool ReadEngineList(std::string_view text, EngineList& list);
std::string WriteEngineList(const EngineList& list);
// The command line of an engine: the program quoted when it holds blanks or quotes, then its
// arguments.
std::string EngineCommandLine(const ListedEngine& engine);
