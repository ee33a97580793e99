#pragma once
// Little-endian field reads from a file image. Callers check the range first.
#include <cstddef>
#include <cstdint>
#include <span>

using FileBytes = std::span<const std::uint8_t>;

inline std::uint16_t ReadU16(FileBytes bytes, std::size_t at) {
  return std::uint16_t(bytes[at] | (bytes[at + 1] << 8));
}

inline std::uint32_t ReadU32(FileBytes bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) | (std::uint32_t(bytes[at + 1]) << 8) | (std::uint32_t(bytes[at + 2]) << 16) |
         (std::uint32_t(bytes[at + 3]) << 24);
}

inline std::int32_t ReadI32(FileBytes bytes, std::size_t at) { return std::int32_t(ReadU32(bytes, at)); }
