#pragma once
#include <cstdint>

// Total physical memory in MB plus one, measured before main runs.
extern int32_t PhysicalMemoryMB;

// Hash-table size in bits shown by the memory menu item; it does not size the real table.
extern uint16_t HashBitsShown;
uint16_t HashBitsForMemory(int32_t physicalMemoryMB);
