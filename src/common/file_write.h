#pragma once
// Writing a file so that a failure never destroys the one already there.
#include <cstddef>
#include <string>

// Writes the bytes to path + ".part", then renames it over path. False (the old file intact,
// no ".part" left) when any step fails.
bool ReplaceFile(const std::string& path, const void* data, size_t size);
