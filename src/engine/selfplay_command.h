#pragma once
// jadeboard-engine selfplay: games of the engine against itself, refereed and checked.
#include <string>
#include <vector>

int RunSelfPlay(const std::vector<std::string>& args);
