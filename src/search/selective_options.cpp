#include "search/selective_options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

SelectiveOptions Selective;

const std::vector<SelectiveField>& SelectiveFields() {
  using S = SelectiveOptions;
  static const std::vector<SelectiveField> fields = {
      {"LateMoveReduction", true, 0, 1, 1, &S::LateMoveReduction},
      {"LmrDivisor", false, 100, 1000, 225, &S::LmrDivisor},
      {"ReverseFutility", true, 0, 1, 1, &S::ReverseFutility},
      {"ReverseFutilityDepth", false, 1, 16, 7, &S::ReverseFutilityDepth},
      {"ReverseFutilityMargin", false, 10, 1000, 80, &S::ReverseFutilityMargin},
      {"Futility", true, 0, 1, 1, &S::Futility},
      {"FutilityDepth", false, 1, 16, 6, &S::FutilityDepth},
      {"FutilityMargin", false, 10, 1000, 90, &S::FutilityMargin},
      {"LateMovePruning", true, 0, 1, 1, &S::LateMovePruning},
      {"LateMovePruningDepth", false, 1, 16, 6, &S::LateMovePruningDepth},
      {"Razoring", true, 0, 1, 1, &S::Razoring},
      {"RazorDepth", false, 1, 8, 3, &S::RazorDepth},
      {"RazorMargin", false, 10, 2000, 250, &S::RazorMargin},
      {"StaticExchange", true, 0, 1, 1, &S::StaticExchange},
      {"SeePruneMargin", false, 0, 1000, 60, &S::SeePruneMargin},
      {"Aspiration", true, 0, 1, 1, &S::Aspiration},
      {"AspirationWindow", false, 5, 1000, 25, &S::AspirationWindow},
      {"AdaptiveNullMove", true, 0, 1, 1, &S::AdaptiveNullMove},
      {"CounterMoves", true, 0, 1, 1, &S::CounterMoves},
      {"ContinuationHistory", true, 0, 1, 1, &S::ContinuationHistory},
      {"SingularExtension", true, 0, 1, 1, &S::SingularExtension},
      {"SingularDepth", false, 4, 32, 8, &S::SingularDepth},
      {"MateDeepening", true, 0, 1, 1, &S::MateDeepening},
      {"InternalReduction", true, 0, 1, 0, &S::InternalReduction},
  };
  return fields;
}

void SetSelectiveDefaults() {
  for (const SelectiveField& f : SelectiveFields()) (Selective.*f.field) = f.defaultValue;
}

void SetSelectiveOff() {
  SetSelectiveDefaults();
  for (const SelectiveField& f : SelectiveFields())
    if (f.check) (Selective.*f.field) = 0;
}

namespace {

bool SameName(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return i == a.size() && !b[i];
}

}  // namespace

int ParseSelectiveText(const std::string& text) {
  int skipped = 0;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string name, value, extra;
    if (!(words >> name)) continue;
    const SelectiveField* field = nullptr;
    for (const SelectiveField& f : SelectiveFields())
      if (SameName(name, f.name)) field = &f;
    if (!field || !(words >> value) || (words >> extra)) {
      ++skipped;
      continue;
    }
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(value.c_str(), &end, 10);
    if (end == value.c_str() || *end || errno == ERANGE) {
      ++skipped;
      continue;
    }
    const long long clamped = std::clamp<long long>(v, field->check ? 0 : field->min, field->check ? 1 : field->max);
    if (field->check && v != 0) (Selective.*field->field) = 1;
    else (Selective.*field->field) = int32_t(clamped);
  }
  return skipped;
}

std::string SelectiveText() {
  std::string text = "# Search techniques beyond the designed search: a switch is 1 (on) or 0 (off).\n";
  for (const SelectiveField& f : SelectiveFields())
    text += std::string(f.name) + " " + std::to_string((Selective.*f.field).load()) + "\n";
  return text;
}

bool LoadSelectiveOptions(const std::string& path, int* skipped) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::string text;
  // Anything longer than this is not an option file; read no more of it.
  text.resize(1 << 16);
  file.read(text.data(), std::streamsize(text.size()));
  if (file.bad()) return false;
  text.resize(size_t(file.gcount()));
  const int n = ParseSelectiveText(text);
  if (skipped) *skipped = n;
  return true;
}

bool SaveSelectiveOptions(const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file << SelectiveText();
  return bool(file.flush());
}
