#pragma once
// Config.ini: the transposition-table size in MB and one further number kept for compatibility.
#include <cstdint>
#include <string>
#include <string_view>

extern int32_t HashSizeMB;         // default 32
extern int32_t ConfigSecondValue;  // default 1; read and kept, used nowhere else

// Values read before the check block are kept even when the file is then refused.
bool ReadConfig(const std::string& path);
bool ReadConfigText(std::string_view text);
