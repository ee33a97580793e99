#include "app/app_options.h"

const char* const AppUsage =
    "usage: jadeboard [--data-dir DIR] [--screenshot FILE] [--answer yes|no] [--check-gl] [--engine \"COMMAND [ARGS]\"]\n"
    "  --data-dir DIR     the working folder (default $XDG_DATA_HOME/jadeboard or ~/.local/share/jadeboard);\n"
    "                     missing data files are copied into it, the user's own files are kept\n"
    "  --screenshot FILE  draw the first frame, save it as PNG and end\n"
    "  --answer yes|no    show no message box: write each to standard error and answer it\n"
    "  --check-gl         report every GL error after each frame on standard error\n"
    "  --engine \"COMMAND [ARGS]\"\n"
    "                     a UCI or UCCI engine plays the computer's side for this run\n";

bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    if (a == "--data-dir") {
      if (!value(options.dataDir)) return false;
    } else if (a == "--screenshot") {
      if (!value(options.screenshot)) return false;
    } else if (a == "--answer") {
      std::string answer;
      if (!value(answer)) return false;
      if (answer != "yes" && answer != "no") {
        error = "--answer takes yes or no, not \"" + answer + "\"";
        return false;
      }
      options.answer = answer == "yes" ? 1 : 0;
    } else if (a == "--engine") {
      if (!value(options.engine)) return false;
    } else if (a == "--check-gl") {
      options.checkGl = true;
    } else {
      error = "unknown option \"" + a + "\"";
      return false;
    }
  }
  return true;
}
