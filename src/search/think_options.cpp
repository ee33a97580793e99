#include "search/think_options.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "eval/evaluate.h"

ThinkOptions ThinkOpt;

namespace {

// Longest think a record may ask for (a day). Keeps TimeLimit + 500 from the window's key
// and ThinkStartTime + TimeLimit inside 32 bits.
constexpr int32_t MaxTimeLimitMs = 24 * 60 * 60 * 1000;

void Put16(uint8_t* b, int offset, int16_t v) {
  const uint16_t u = uint16_t(v);
  b[offset] = uint8_t(u);
  b[offset + 1] = uint8_t(u >> 8);
}

void Put32(uint8_t* b, int offset, int32_t v) {
  const uint32_t u = uint32_t(v);
  for (int i = 0; i < 4; ++i) b[offset + i] = uint8_t(u >> (8 * i));
}

int16_t Get16(const uint8_t* b, int offset) { return int16_t(uint16_t(b[offset] | b[offset + 1] << 8)); }

int32_t Get32(const uint8_t* b, int offset) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= uint32_t(b[offset + i]) << (8 * i);
  return int32_t(u);
}

// Any nonzero byte already means "on" wherever a switch is read, so making it 1 changes
// nothing the search sees; it only keeps a toggle (x ^= 1) from flipping 2 into 3.
uint8_t Switch(int32_t v) { return v != 0; }

template <typename T>
T Clamp(T v, T lo, T hi, bool& changed) {
  const T c = std::clamp(v, lo, hi);
  if (c != v) changed = true;
  return c;
}

// Writes every named field (and EvalComplexity) at its offset; other bytes stay.
void WriteFields(uint8_t* b) {
  const ThinkOptions& o = ThinkOpt;
  b[4] = o.FastRookCannonGen;
  Put32(b, 8, o.OneMoveAtATime);
  Put32(b, 12, o.ThreadPriority);
  b[16] = o.UseHashTable;
  b[17] = o.HashWindowCheck;
  b[18] = o.StoreQuiesceInHash;
  b[19] = o.StoreRepetitionsInHash;
  b[20] = o.AlwaysReplaceHash;
  b[24] = o.UseNullMove;
  Put32(b, 32, o.NullReduceSwitchDepth);
  Put32(b, 36, o.NullMoveMinDepth);
  b[40] = o.UseIID;
  Put32(b, 44, o.IIDReduction);
  b[56] = o.CheckExtension;
  Put32(b, 60, o.CheckExtLeafDistance);
  b[65] = o.RecaptureExtension;
  b[66] = o.SingleReplyExtension;
  Put32(b, 84, o.MaxFullWidthExt);
  b[88] = o.QuickSort;
  b[97] = o.ChaseDetection;
  Put32(b, 100, o.HistoryPruneRatio);
  Put32(b, 104, o.HistoryPruneWidth);
  b[108] = o.HistoryPrunePV;
  b[109] = o.HistoryPruneResearch;
  Put16(b, 110, o.HistoryPruneMinDepth);
  b[112] = o.UsePVS;
  Put32(b, 116, o.TimeLimit);
  Put32(b, 120, o.ThinkStartTime);
  Put32(b, 124, o.WindowField);
  b[128] = o.RepetitionDetection;
  b[129] = o.MinDepth;
  b[130] = o.MinDepthFloor;
  b[131] = o.MaxDepth;
  b[132] = o.ConsoleOutput;
  Put32(b, 136, o.ShownR);
  b[140] = o.ShowThinking;
  b[141] = o.ShowEvalCurve;
  b[142] = o.ComputerPlays[0];
  b[143] = o.ComputerPlays[1];
  b[144] = o.UsePondering;
  Put16(b, 262, o.QsBadCapLimit);
  Put16(b, 264, o.QsCheckExtMax);
  b[266] = EvalComplexity;
  Put32(b, 268, o.ShowFromDepth);
}

}  // namespace

void SetThinkOptDefaults() {
  ThinkOptions& o = ThinkOpt;
  o.FastRookCannonGen = 1;
  o.OneMoveAtATime = 1;
  o.ThreadPriority = 0;
  o.UseHashTable = 1;
  o.HashWindowCheck = 1;
  o.StoreQuiesceInHash = 0;
  o.StoreRepetitionsInHash = 1;
  o.AlwaysReplaceHash = 0;
  o.UseNullMove = 1;
  o.NullReduceSwitchDepth = 8;
  o.NullMoveMinDepth = 2;
  o.UseIID = 1;
  o.IIDReduction = 3;
  o.CheckExtension = 1;
  o.CheckExtLeafDistance = 12;
  o.RecaptureExtension = 1;
  o.SingleReplyExtension = 1;
  o.MaxFullWidthExt = 10;
  o.QuickSort = 1;
  o.ChaseDetection = 1;
  o.HistoryPruneRatio = 16384;
  o.HistoryPruneWidth = 2;
  o.HistoryPrunePV = 1;
  o.HistoryPruneResearch = 1;
  o.HistoryPruneMinDepth = 2;
  o.UsePVS = 1;
  o.TimeLimit = 5000;
  o.RepetitionDetection = 1;
  o.MinDepth = 7;
  o.MinDepthFloor = 1;
  o.MaxDepth = 39;
  o.ConsoleOutput = 0;
  o.ShownR = 1000;
  o.ShowThinking = 1;
  o.ShowEvalCurve = 0;
  o.UsePondering = 0;
  o.QsBadCapLimit = 3;
  o.QsCheckExtMax = 24;
  EvalComplexity = 2;
  o.ShowFromDepth = 4;

  // Reserved bytes that have defaults of their own; the rest of the image is left alone.
  uint8_t* b = o.image;
  b[0] = 0;
  Put32(b, 28, 2);
  b[48] = 0;
  Put32(b, 52, 10);
  b[72] = 0;
  Put32(b, 76, 4);
  Put32(b, 80, 2);
  Put32(b, 92, 140);
  b[96] = 0;
  static constexpr uint8_t Reserved145[6] = {6, 6, 5, 5, 4, 4};
  std::memcpy(b + 145, Reserved145, sizeof Reserved145);
  std::memset(b + 151, 3, 10);
  std::memset(b + 189, 3, 71);
  Put16(b, 260, 44);
  WriteFields(b);
}

void ThinkOptToBytes(uint8_t (&bytes)[ThinkOptSize]) {
  std::memcpy(bytes, ThinkOpt.image, ThinkOptSize);
  WriteFields(bytes);
}

bool ThinkOptFromBytes(const uint8_t (&bytes)[ThinkOptSize]) {
  ThinkOptions& o = ThinkOpt;
  const uint8_t* b = bytes;
  std::memcpy(o.image, bytes, ThinkOptSize);
  bool changed = false;

  o.FastRookCannonGen = Switch(b[4]);
  o.OneMoveAtATime = Switch(Get32(b, 8));
  o.ThreadPriority = Switch(Get32(b, 12));
  o.UseHashTable = Switch(b[16]);
  o.HashWindowCheck = Switch(b[17]);
  o.StoreQuiesceInHash = Switch(b[18]);
  o.StoreRepetitionsInHash = Switch(b[19]);
  o.AlwaysReplaceHash = Switch(b[20]);
  o.UseNullMove = Switch(b[24]);
  o.UseIID = Switch(b[40]);
  o.CheckExtension = Switch(b[56]);
  o.RecaptureExtension = Switch(b[65]);
  o.SingleReplyExtension = Switch(b[66]);
  o.QuickSort = Switch(b[88]);
  o.ChaseDetection = Switch(b[97]);
  o.HistoryPrunePV = Switch(b[108]);
  o.HistoryPruneResearch = Switch(b[109]);
  o.UsePVS = Switch(b[112]);
  o.RepetitionDetection = Switch(b[128]);
  o.ConsoleOutput = Switch(b[132]);
  o.ShowThinking = Switch(b[140]);
  o.ShowEvalCurve = Switch(b[141]);
  o.ComputerPlays[0] = Switch(b[142]);
  o.ComputerPlays[1] = Switch(b[143]);
  o.UsePondering = Switch(b[144]);

  // Values the search indexes its per-ply tables with or divides depth by.
  const int maxDepth = Clamp<int>(b[131], 0, MaxThinkDepth, changed);
  // MaxDepth 0 is allowed (no iteration at all); the floor stays at least 1 so the window's
  // SHIFT+DOWN never walks MinDepth below the first iteration.
  const int floor = Clamp<int>(b[130], 1, std::max(1, maxDepth), changed);
  const int minDepth = Clamp<int>(b[129], floor, std::max(maxDepth, floor), changed);
  o.MaxDepth = uint8_t(maxDepth);
  o.MinDepthFloor = uint8_t(floor);
  o.MinDepth = uint8_t(minDepth);
  // IID searches at depth - reduction: below 1 it would call itself without getting shallower.
  o.IIDReduction = Clamp<int32_t>(Get32(b, 44), 1, 8, changed);
  o.NullMoveMinDepth = Clamp<int32_t>(Get32(b, 36), 0, 5, changed);
  o.HistoryPruneRatio = Clamp<int32_t>(Get32(b, 100), 0, 16384, changed);
  o.HistoryPruneWidth = Clamp<int32_t>(Get32(b, 104), 0, 64, changed);
  o.HistoryPruneMinDepth = Clamp<int16_t>(Get16(b, 110), 0, 64, changed);
  o.TimeLimit = Clamp<int32_t>(Get32(b, 116), 0, MaxTimeLimitMs, changed);
  EvalComplexity = uint8_t(Clamp<int>(b[266], 0, 2, changed));
  o.ShowFromDepth = Clamp<int32_t>(Get32(b, 268), 0, MaxThinkDepth, changed);

  // Shown-only values, kept within the cycles their keys step through so a key press
  // never starts from a value it could not have produced.
  o.NullReduceSwitchDepth = Clamp<int32_t>(Get32(b, 32), 6, 11, changed);
  o.CheckExtLeafDistance = Clamp<int32_t>(Get32(b, 60), 0, 29, changed);
  o.MaxFullWidthExt = Clamp<int32_t>(Get32(b, 84), 0, 29, changed);
  o.QsBadCapLimit = Clamp<int16_t>(Get16(b, 262), 0, 9, changed);
  o.QsCheckExtMax = Clamp<int16_t>(Get16(b, 264), 0, 24, changed);

  // No range of their own: the think overwrites ThinkStartTime, the engine never reads the
  // window's field, and "R" is only printed.
  o.ThinkStartTime = Get32(b, 120);
  o.WindowField = Get32(b, 124);
  o.ShownR = Get32(b, 136);

  WriteFields(o.image);
  return !changed;
}

bool SaveThinkOpt(const std::string& path) {
  uint8_t bytes[ThinkOptSize];
  ThinkOptToBytes(bytes);
  // Written beside the target and renamed over it, so a failed write keeps the old file.
  const std::string part = path + ".part";
  {
    std::ofstream file(part, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes), ThinkOptSize);
    file.close();
    if (!file) {
      std::remove(part.c_str());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(part, path, error);
  if (error) {
    std::remove(part.c_str());
    return false;
  }
  return true;
}

bool LoadThinkOpt(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  uint8_t bytes[ThinkOptSize];
  ThinkOptToBytes(bytes);
  file.read(reinterpret_cast<char*>(bytes), ThinkOptSize);
  if (file.bad()) return false;
  ThinkOptFromBytes(bytes);
  return true;
}
