#include "common/trig_tables.h"

#include <cmath>

namespace {

constexpr int TableSize = 3600;
constexpr double RadiansPerDegree = 0.017453292;
// One entry beyond 3599: the look-up reads entry index + 1, which reaches 3600.
float SineTable[TableSize + 1];
float CosineTable[TableSize + 1];

int TableIndex(float degrees) {
  if (!std::isfinite(degrees)) return 1;
  return int(std::fmod(std::fabs(double(degrees)) * 10.0, TableSize)) + 1;
}

}  // namespace

void BuildTrigTables() {
  for (int k = 0; k <= TableSize; ++k) {
    double radians = double(k / 10) * RadiansPerDegree;
    SineTable[k] = float(std::sin(radians));
    CosineTable[k] = float(std::cos(radians));
  }
}

float SinDeg(float degrees) {
  float s = SineTable[TableIndex(degrees)];
  return degrees < 0 ? -s : s;
}

float CosDeg(float degrees) {
  return CosineTable[TableIndex(degrees)];
}
