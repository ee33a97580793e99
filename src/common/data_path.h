#pragma once
// Data file names are written with Windows separators ("Textures\board2.bmp"); here they are
// opened with '/' and keep their exact letter case.
#include <string>
#include <string_view>

inline std::string NativePath(std::string_view path) {
  std::string native(path);
  for (char& c : native)
    if (c == '\\') c = '/';
  return native;
}
