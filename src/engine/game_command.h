#pragma once
// jadeboard-engine game FILE.cnd: prints a saved game.
#include <string>
#include <vector>

int RunGame(const std::vector<std::string>& args);
