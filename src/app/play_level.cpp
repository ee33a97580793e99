/*
 * Keeps the computer's playing level: it is read from PlayLevelFileName on first use, held in
 * memory afterwards, and written back to the file each time it is set. The file also supplies a
 * random seed drawn once per run and the level names for a list.
 */
#include "app/play_level.h"

#include <algorithm>
#include <fstream>
#include <random>

#include "common/shown_text.h"
#include "common/text_format.h"
#include "search/strength.h"

const char* const PlayLevelFileName = "PlayLevel.txt";

namespace {

int Level = 0;  // 0 until read

int ReadLevel() {
  std::ifstream in(PlayLevelFileName);
  int level = 0;
  // A missing file, an unreadable number or a level outside 1..StrengthLevelCount all give
  // FullStrengthLevel.
  if (in >> level && level >= 1 && level <= StrengthLevelCount) return level;
  return FullStrengthLevel;
}

}  // namespace

int PlayLevel() {
  if (Level == 0) Level = ReadLevel();
  return Level;
}

void SetPlayLevel(int level) {
  Level = std::clamp(level, 1, StrengthLevelCount);
  std::ofstream out(PlayLevelFileName, std::ios::trunc);
  out << Level << "\n";
}

uint64_t PlayLevelSeed() {
  static const uint64_t seed = [] {
    std::random_device device;
    // Two draws are combined, one shifted into the high 32 bits, to fill the 64-bit seed.
    return (uint64_t(device()) << 32) ^ device();
  }();
  return seed;
}

std::vector<std::string> PlayLevelTexts() {
  std::vector<std::string> texts;
  for (int level = 1; level <= StrengthLevelCount; ++level) {
    const int elo = StrengthLevelInfo(level).elo;
    texts.push_back(level == FullStrengthLevel ? Format(ShownText("Dialogs", "第%d级 全力 (约%d分)").c_str(), level, elo)
                                               : Format(ShownText("Dialogs", "第%d级 (约%d分)").c_str(), level, elo));
  }
  return texts;
}
