#include "engine/speed_test.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <span>
#include <system_error>

#include "common/messages.h"
#include "common/perf_timer.h"
#include "record/notation.h"
#include "rules/fen.h"
#include "rules/position.h"
#include "search/search.h"
#include "search/think_options.h"
#include "search/think_report.h"

namespace {

bool HasFenExtension(const std::string& name) {
  if (name.size() < 5) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& ch : ext) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  return ext == ".fen";
}

// Checks and loads one file; false with a reason.
bool LoadSpeedTestFile(const std::string& path, std::string& reason) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    reason = "not a readable file";
    return false;
  }
  return LoadFenFile(path, false, &reason);
}

void WriteLine(const std::function<void(const char*)>& write, const char* format, auto... values) {
  char line[1024];
  std::snprintf(line, sizeof line, format, values...);
  write(line);
}

}  // namespace

SpeedTestLimits SpeedTestDefaultLimits() { return SpeedTestLimits{}; }

SpeedTestLimits SpeedTestFixedDepth(int depth) {
  SpeedTestLimits limits;
  limits.maxDepth = depth;
  limits.minDepth = 0;
  limits.clock = false;
  return limits;
}

SpeedTestLimits SpeedTestTimeLimit(int ms) {
  SpeedTestLimits limits;
  limits.maxDepth = MaxThinkDepth;
  limits.minDepth = 0;
  limits.timeLimitMs = ms;
  limits.clock = true;
  return limits;
}

std::vector<std::string> ListSpeedTestFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (HasFenExtension(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

SpeedTestResult RunSpeedTest(const std::string& folder, const std::vector<std::string>& names,
                             const SpeedTestLimits& limits, const std::function<void(const char* line)>& write) {
  const uint8_t savedPlays[2] = {ThinkOpt.ComputerPlays[0], ThinkOpt.ComputerPlays[1]};
  const int32_t savedTimeLimit = ThinkOpt.TimeLimit;
  const uint8_t savedMinDepth = ThinkOpt.MinDepth;
  const uint8_t savedBook = BookEnabled;
  BookEnabled = limits.useBook ? 1 : 0;
  // A speed test measures the full search, whatever level the game is played at.
  const uint8_t savedLevel = SearchLimits.level;
  SearchLimits.level = 0;
  ThinkOpt.MinDepth = uint8_t(std::clamp(limits.minDepth, 0, 255));
  const uint8_t maxDepth = uint8_t(std::clamp(limits.maxDepth, 1, MaxThinkDepth));

  TimerInit();
  SpeedTestResult result;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    WriteLine(write, "%d: %s\n", int(i), name.c_str());
    const std::string path = (std::filesystem::path(folder) / name).string();
    std::string reason;
    if (!LoadSpeedTestFile(path, reason)) {
      result.failed = true;
      result.failedFile = name;
      result.failedReason = reason;
      AskYesNo("文件无法正常打开,请检查路径是否正确!", "文件错误");
      break;
    }
    const int side = Position.SideToMove;
    ThinkOpt.ComputerPlays[side] = limits.clock ? 1 : 0;
    ThinkOpt.ComputerPlays[side ^ 1] = 0;
    ThinkOpt.TimeLimit = limits.clock ? limits.timeLimitMs : 0;

    TimerStamp start, end;
    TimerNow(start);
    const int32_t score = Think(maxDepth);
    TimerNow(end);
    const double ms = TimerElapsedMs(start, end);
    const uint64_t nodes = ThinkNodeCount();
    result.nodes += nodes;
    result.ms += ms;
    ++result.searched;

    const PvLine& line = ThinkPublished.pv;
    const std::string pv = PvToText(std::span<const MoveSlot>(line.moves, line.count), score);
    WriteLine(write, " v=%d Cost %.2fms\n", int(score), ms);
    WriteLine(write, "node=%ld nps=%fk\n", long(nodes), double(ThinkPublished.nodesPerMs));
    WriteLine(write, "   PV= %s\n", pv.c_str());
  }

  // An empty run has no speed; print zeros rather than NaN.
  const double nps = result.ms > 0 ? double(result.nodes) / result.ms : 0.0;
  const double perStep = result.searched > 0 ? result.ms / result.searched : 0.0;
  WriteLine(write, "total:%d steps nps=%fk(%ldnodes/%.4fms) %.4fms/step\n", result.searched, nps,
            long(result.nodes), result.ms, perStep);

  ThinkOpt.ComputerPlays[0] = savedPlays[0];
  ThinkOpt.ComputerPlays[1] = savedPlays[1];
  ThinkOpt.TimeLimit = savedTimeLimit;
  ThinkOpt.MinDepth = savedMinDepth;
  BookEnabled = savedBook;
  SearchLimits.level = savedLevel;
  return result;
}
