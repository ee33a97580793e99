#pragma once
// The build tree under test installed into a fresh temporary prefix with `cmake --install`, as a
// user or a package build installs it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace install_test {

namespace fs = std::filesystem;

struct CommandRun {
  int exitCode = -1;
  std::string output;  // standard output and error
};

inline std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/jadeboard-install-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    prefix_ = root_ / "prefix";
    ASSERT_NO_FATAL_FAILURE(Install(prefix_));
  }
  void TearDown() override { fs::remove_all(root_); }

  static void Install(const fs::path& prefix) {
    CommandRun install =
        RunCommand(Quote(JB_CMAKE) + " --install " + Quote(JB_BUILD_DIR) + " --prefix " + Quote(prefix.string()));
    ASSERT_EQ(install.exitCode, 0) << install.output;
  }

  // Moves the whole prefix elsewhere, as a user unpacking it in another place would.
  void Relocate() {
    fs::path moved = root_ / "moved" / "elsewhere";
    fs::create_directories(moved.parent_path());
    fs::rename(prefix_, moved);
    prefix_ = moved;
  }

  fs::path Program(const char* name) const { return Program(prefix_, name); }
  static fs::path Program(const fs::path& prefix, const char* name) { return prefix / JB_INSTALL_BINDIR / name; }
  fs::path Data() const { return prefix_ / JB_INSTALL_DATA; }
  fs::path Share() const { return prefix_ / JB_INSTALL_DATADIR; }

  // Runs a command in a folder of its own, so no data file of the current folder is found.
  CommandRun InEmptyFolder(const std::string& command) {
    fs::path folder = root_ / "cwd";
    fs::create_directories(folder);
    return RunCommand("cd " + Quote(folder.string()) + " && " + command);
  }

  fs::path root_, prefix_;
};

}  // namespace install_test
