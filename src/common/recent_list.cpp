#include "common/recent_list.h"

#include <algorithm>

const char* const RecentListHeader = "JadeboardRecentGames 1";

namespace {

bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    unsigned int code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= s.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    static const unsigned int least[4] = {0, 0x80, 0x800, 0x10000};
    if (code < least[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

bool GoodPath(std::string_view path) {
  if (path.empty() || path.size() > RecentPathLimit) return false;
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return ValidUtf8(path);
}

}  // namespace

std::vector<std::string> ParseRecentList(std::string_view text) {
  std::vector<std::string> paths;
  size_t at = 0;
  bool header = true;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (header) {
      if (line != RecentListHeader) return {};
      header = false;
      continue;
    }
    if (!GoodPath(line) || paths.size() == RecentListSize) return {};
    if (std::find(paths.begin(), paths.end(), line) != paths.end()) return {};
    paths.emplace_back(line);
  }
  return paths;
}

std::string FormatRecentList(const std::vector<std::string>& paths) {
  std::string text = std::string(RecentListHeader) + "\n";
  for (const std::string& path : paths) text += path + "\n";
  return text;
}

void PushRecent(std::vector<std::string>& paths, const std::string& path) {
  if (!GoodPath(path)) return;
  paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
  paths.insert(paths.begin(), path);
  if (paths.size() > RecentListSize) paths.resize(RecentListSize);
}
