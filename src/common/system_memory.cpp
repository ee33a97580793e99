#include "common/system_memory.h"

#include <unistd.h>

namespace {

int32_t MeasurePhysicalMemoryMB() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 1;
  return int32_t((uint64_t(pages) * uint64_t(pageSize)) >> 20) + 1;
}

}  // namespace

int32_t PhysicalMemoryMB = MeasurePhysicalMemoryMB();
uint16_t HashBitsShown = 20;

uint16_t HashBitsForMemory(int32_t physicalMemoryMB) {
  if (physicalMemoryMB >= 256) return 20;
  if (physicalMemoryMB >= 128) return 19;
  return 17;
}
