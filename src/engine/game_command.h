#pragma once
// jadeboard-engine game FILE: prints a saved game (.cnd), or one game of a PGN or XQF file;
// convert IN OUT: writes the games of any game file as PGN.
#include <string>
#include <vector>

int RunGame(const std::vector<std::string>& args);
int RunConvert(const std::vector<std::string>& args);
