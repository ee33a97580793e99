#pragma once
// What a decoder hands to the texture pipeline, and how it reports a refused file.
#include <cstdint>
#include <string>
#include <vector>

struct DecodedImage {
  int width = 0;
  int height = 0;
  int bytesPerPixel = 3;  // 3, or 4 for 32-bit TGA (the fourth byte is not used)
  bool bottomUp = false;  // rows stored bottom row first (BMP)
  bool blueFirst = false; // pixels in blue, green, red order (BMP)
  std::vector<std::uint8_t> pixels;  // tightly packed, row after row
};

// The user-facing report of a refused file. An empty text means the refusal is silent.
struct DecodeMessage {
  std::string text;
  std::string title;
  bool console = false;  // written to the console instead of a message box
};

// Refuse anything larger: a lying header must not drive an absurd allocation.
inline constexpr int MaxImageSide = 16384;
inline constexpr std::int64_t MaxImagePixels = std::int64_t(1) << 24;  // 4096 x 4096; the board is 1024 x 1024

inline bool ImageSizeAllowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= MaxImageSide && height <= MaxImageSide &&
         width * height <= MaxImagePixels;
}
