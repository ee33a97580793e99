#pragma once
// Runs the real jadeboard-engine binary (ENGINE_BINARY) and collects what a user sees.
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct EngineRun {
  int status;  // exit status, or -1 when the process died of a signal
  std::string out;
};

inline EngineRun RunEngine(const std::string& args) {
  std::string command = std::string(ENGINE_BINARY) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  EngineRun run{-1, ""};
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
