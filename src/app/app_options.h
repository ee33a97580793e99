#pragma once
// The command line of the game.
#include <string>
#include <vector>

struct AppOptions {
  std::string dataDir;     // --data-dir DIR; empty: the default folder
  std::string screenshot;  // --screenshot FILE: save the first frame as PNG and end
  int answer = -1;         // --answer yes|no: boxes are not shown but answered (-1: shown)
  bool checkGl = false;    // --check-gl: report GL errors after every frame
  std::string engine;      // --engine "COMMAND [ARGS]": an outside engine plays the computer's side
};

// False with a message in error for an unknown option or a missing value.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& options, std::string& error);
extern const char* const AppUsage;
