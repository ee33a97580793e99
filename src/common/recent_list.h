#pragma once
// The list of recently opened or saved game files, as the program keeps it in its own small
// text file: a header line, then one path a line, newest first.
#include <string>
#include <string_view>
#include <vector>

constexpr size_t RecentListSize = 8;
// Longer paths are refused rather than cut, so a damaged file never names a wrong file.
constexpr size_t RecentPathLimit = 4096;
extern const char* const RecentListHeader;  // first line of the file

// The paths of the file's text; a damaged text (no header, a NUL or control byte, an empty or
// too long line, too many lines, invalid UTF-8) gives an empty list.
std::vector<std::string> ParseRecentList(std::string_view text);
std::string FormatRecentList(const std::vector<std::string>& paths);
// `path` becomes the newest entry; an older copy of it goes, and the list keeps RecentListSize.
// A path the file could not hold is not added.
void PushRecent(std::vector<std::string>& paths, const std::string& path);
