#pragma once
// jadeboard-engine eval "<FEN>": the static evaluation and each of its layers, for tuning.
#include <string>
#include <vector>

int RunEval(const std::vector<std::string>& args);
