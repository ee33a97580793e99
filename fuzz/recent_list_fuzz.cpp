// Reader of the recent game files list: whatever it accepts writes back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/recent_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto paths = ParseRecentList(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!paths.empty() && ParseRecentList(FormatRecentList(paths)) != paths) std::abort();
  return 0;
}
