// Search-techniques reader: any text leaves every value within its range, so a damaged file
// never drives the search past its tables.
#include <cstdint>
#include <string>

#include "search/selective_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetSelectiveDefaults();
  ParseSelectiveText(std::string(reinterpret_cast<const char*>(data), size));
  for (const SelectiveField& f : SelectiveFields()) {
    const int32_t v = Selective.*f.field;
    if (v < (f.check ? 0 : f.min) || v > (f.check ? 1 : f.max)) __builtin_trap();
  }
  // What is written reads back the same.
  const std::string text = SelectiveText();
  ParseSelectiveText(text);
  if (SelectiveText() != text) __builtin_trap();
  return 0;
}
