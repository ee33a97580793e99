#pragma once
// The command-line tools of jadeboard-engine. Each returns the process exit status.
#include <string>
#include <vector>

// Finds a data file: the current directory first, then the program's default data folder.
std::string DataFilePath(const std::string& name);
// Builds the core's tables once; false (with a message on stderr) when the evaluation script fails.
bool EnsureCoreReady();

int RunPerft(const std::vector<std::string>& args);
