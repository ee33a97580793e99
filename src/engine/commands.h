#pragma once
// The command-line tools of jadeboard-engine. Each returns the process exit status.
#include <string>
#include <vector>

// The program's default data folder: the installed one beside the executable, else the source tree's.
const std::string& DefaultsFolder();
// Finds a data file: the current directory first, then the program's default data folder.
std::string DataFilePath(const std::string& name);
// Builds the core's tables once; false (with a message on stderr) when the evaluation script fails.
bool EnsureCoreReady();
// The core, then the engine's tables: hash table from Config.ini, search weights, history,
// think options and time table from the data files. False when the core fails.
bool EnsureEngineReady();
// Builds the core and sets up the position of a FEN argument; false (with a message on stderr)
// when either fails.
bool SetUpFenArgument(const std::string& fen);

// A whole number of at most nine digits (no sign) within low..high, for command arguments.
bool ParseNumber(const std::string& text, long low, long high, long& value);

int RunPerft(const std::vector<std::string>& args);
