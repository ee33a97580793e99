#include "client/engine_list.h"

#include <charconv>

namespace {

constexpr std::string_view Header = "jadeboard engines 1";
constexpr size_t MaxLine = 4096;

// A line's text may not hold control characters: they would change the file's lines or the
// command line's words.
bool PlainText(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

bool Damaged(EngineList& list) {
  list = EngineList{};
  return false;
}

}  // namespace

bool ReadEngineList(std::string_view text, EngineList& list) {
  list = EngineList{};
  bool first = true, chosenSeen = false, argsAllowed = false;
  size_t chosen = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > MaxLine || !PlainText(line)) return Damaged(list);
    if (first) {
      if (line != Header) return Damaged(list);
      first = false;
      continue;
    }
    if (line.empty()) continue;
    const size_t blank = line.find(' ');
    const std::string_view key = line.substr(0, blank);
    const std::string_view value = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    if (key == "engine") {
      if (value.empty() || list.engines.size() >= MaxListedEngines) return Damaged(list);
      list.engines.push_back({std::string(value), ""});
      argsAllowed = true;
    } else if (key == "args") {
      if (!argsAllowed) return Damaged(list);
      list.engines.back().args = std::string(value);
      argsAllowed = false;
    } else if (key == "chosen") {
      const auto [ptr, error] = std::from_chars(value.data(), value.data() + value.size(), chosen);
      if (chosenSeen || value.empty() || error != std::errc() || ptr != value.data() + value.size())
        return Damaged(list);
      chosenSeen = true;
      argsAllowed = false;
    } else {
      return Damaged(list);
    }
  }
  if (first || chosen > list.engines.size()) return Damaged(list);
  list.chosen = chosen;
  return true;
}

std::string WriteEngineList(const EngineList& list) {
  std::string out = std::string(Header) + "\n";
  for (const ListedEngine& e : list.engines) {
    out += "engine " + e.program + "\n";
    if (!e.args.empty()) out += "args " + e.args + "\n";
  }
  out += "chosen " + std::to_string(list.chosen) + "\n";
  return out;
}

std::string EngineCommandLine(const ListedEngine& engine) {
  std::string program = engine.program;
  if (program.find_first_of(" \t\"") != std::string::npos) {
    // Quoted as the command line is split: a quote inside is written three times.
    std::string quoted = "\"";
    for (char c : program) quoted += c == '"' ? std::string("\"\"\"") : std::string(1, c);
    program = quoted + "\"";
  }
  return engine.args.empty() ? program : program + " " + engine.args;
}
