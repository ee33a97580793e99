/*
 * Reads and writes the window's settings as key=value lines. Parsing starts from a default
 * WindowSettings and changes a field only for a known key with an accepted value, so unknown keys,
 * comments and bad values keep the default. WindowSettingsText writes the same keys back in the
 * same form. Loading reads at most MaxSettingsBytes, and saving writes a ".new" file that is then
 * renamed onto the path.
 */
#include "ui/window_settings.h"

#include <charconv>
#include <cstdio>
#include <thread>
#include <fstream>

namespace {

// Far more than the file ever holds; anything past it is not read.
constexpr size_t MaxSettingsBytes = 64 * 1024;

// The '\r' is stripped only at the back, so a line ending in CRLF reads like one ending in LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// 1/0, yes/no, true/false, on/off; anything else is not a flag.
bool ReadFlag(std::string_view value, bool& flag) {
  // The match is exact and case-sensitive, so "Yes" is not a flag. The comma operator sets the
  // flag and then returns true. An unknown value leaves the flag untouched.
  for (std::string_view yes : {"1", "yes", "true", "on"})
    if (value == yes) return flag = true, true;
  for (std::string_view no : {"0", "no", "false", "off"})
    if (value == no) return flag = false, true;
  return false;
}

}  // namespace

WindowSettings ParseWindowSettings(std::string_view text) {
  WindowSettings s;
  // A line that the cut splits is parsed as it stands.
  if (text.size() > MaxSettingsBytes) text = text.substr(0, MaxSettingsBytes);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // A last line without a newline takes the rest of the text.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const size_t eq = line.find('=');
    // Only the first '=' splits the line, so a value may itself hold '='.
    if (line.empty() || line[0] == '#' || line[0] == ';' || eq == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    if (key == "View") {
      if (value == "lab") s.labView = true;
      else if (value == "player") s.labView = false;
    } else if (key == "Panel") {
      ReadFlag(value, s.panelShown);
    } else if (key == "Welcome") {
      ReadFlag(value, s.welcomeShown);
    } else if (key == "Language") {
      if (value == "zh_CN" || value == "en") s.language = value;
    } else if (key == "Threads") {
      int n = 0;
      // The whole value must be consumed. "4x" fails the end check, "+4" fails because from_chars
      // takes no plus sign, and an overflowing value fails with result_out_of_range.
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (error == std::errc() && end == value.data() + value.size() && n >= 1 && n <= MaxWindowSearchThreads)
        s.searchThreads = n;
    }
  }
  return s;
}

std::string WindowSettingsText(const WindowSettings& s) {
  std::string text = "# The window's settings; a line that cannot be read keeps its default.\n";
  text += std::string("View=") + (s.labView ? "lab" : "player") + "\n";
  text += std::string("Panel=") + (s.panelShown ? "1" : "0") + "\n";
  text += std::string("Welcome=") + (s.welcomeShown ? "1" : "0") + "\n";
  if (s.language == "zh_CN" || s.language == "en") text += "Language=" + s.language + "\n";
  // Only a chosen count is kept: otherwise the machine's cores decide at every start.
  if (s.searchThreads >= 1 && s.searchThreads <= MaxWindowSearchThreads)
    text += "Threads=" + std::to_string(s.searchThreads) + "\n";
  return text;
}

int WindowSearchThreads(const WindowSettings& settings) {
  if (settings.searchThreads >= 1 && settings.searchThreads <= MaxWindowSearchThreads) return settings.searchThreads;
  const int cores = int(std::thread::hardware_concurrency());
  // For example, 8 cores give 7 threads, capped at MaxWindowSearchThreads. Two cores, or 0 when
  // hardware_concurrency cannot tell, give 1.
  return cores > 2 ? (cores - 1 < MaxWindowSearchThreads ? cores - 1 : MaxWindowSearchThreads) : 1;
}

WindowSettings LoadWindowSettings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text(MaxSettingsBytes, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  // gcount shrinks the buffer to the bytes actually read. A file that cannot be opened yields the
  // defaults.
  text.resize(size_t(in.gcount()));
  return ParseWindowSettings(text);
}

bool SaveWindowSettings(const std::string& path, const WindowSettings& settings) {
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << WindowSettingsText(settings);
    out.flush();
    // A failed write removes the partial temporary file. The file at `path` has not been touched
    // yet.
    if (!out) {
      out.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  // `path` is changed only by this rename, after the temporary file has been written in full. If
  // the rename fails, the temporary file is removed.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}
