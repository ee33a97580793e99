#pragma once
// Data file names are written with Windows separators ("Textures\board2.bmp"); here they are
// opened with '/' and keep their exact letter case.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

inline std::string NativePath(std::string_view path) {
  std::string native(path);
  for (char& c : native)
    if (c == '\\') c = '/';
  return native;
}

// The default data files of an installed program lie at a fixed place relative to its executable
// (bin/../share/jadeboard/defaults), so a moved prefix still finds them. A folder counts only when it holds
// the evaluation script, which every run needs. Empty when there is none.
inline std::string DataFilesBeside(const std::filesystem::path& program, std::string_view relative) {
  std::error_code error;
  std::filesystem::path folder = (program.parent_path() / relative).lexically_normal();
  if (!std::filesystem::is_regular_file(folder / "PosVal.txt", error)) return {};
  return folder.string();
}

// The installed data beside the running executable (/proc/self/exe, links resolved), else
// buildTree: the source tree's data folder a program built in place was compiled with.
inline std::string DefaultDataFiles(std::string_view relative, std::string_view buildTree) {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    std::string installed = DataFilesBeside(program, relative);
    if (!installed.empty()) return installed;
  }
  return std::string(buildTree);
}

// Where the install rules put the data relative to the executables; the build defines it from the
// install folders it was configured with.
#ifndef JADEBOARD_INSTALLED_DATA
#define JADEBOARD_INSTALLED_DATA "../share/jadeboard/defaults"
#endif
