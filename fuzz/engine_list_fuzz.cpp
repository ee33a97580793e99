// The reader of the data folder's list of outside engines.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "client/engine_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EngineList list;
  if (ReadEngineList(std::string_view(reinterpret_cast<const char*>(data), size), list)) {
    // What was read is written back to a file that reads the same.
    EngineList again;
    if (!ReadEngineList(WriteEngineList(list), again) || again.engines.size() != list.engines.size() ||
        again.chosen != list.chosen)
      std::abort();
  }
  return 0;
}
