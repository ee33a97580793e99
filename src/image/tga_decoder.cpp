#include "image/tga_decoder.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr std::uint8_t UncompressedHeader[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::uint8_t CompressedHeader[12] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::size_t PixelStart = 18;

bool Fail(DecodeMessage& message, const char* text, const char* title = "ERROR") {
  message.text = text;
  message.title = title;
  message.console = false;
  return false;
}

void SwapRedBlue(std::uint8_t* pixel) { std::swap(pixel[0], pixel[2]); }

bool DecodeRunLength(FileBytes file, std::size_t total, int bytesPerPixel, DecodedImage& image,
                     DecodeMessage& message) {
  const std::size_t bpp = std::size_t(bytesPerPixel);
  // Grow with the data actually present: a run packet of 1 + bpp bytes yields at most 128 pixels.
  const std::size_t possible = (file.size() - PixelStart) / (1 + bpp) * 128 + 128;
  image.pixels.reserve(std::min(total, possible) * bpp);
  std::size_t p = PixelStart;
  std::size_t stored = 0;
  while (stored < total) {
    if (p >= file.size()) return Fail(message, "Could not read RLE header");
    const std::uint8_t header = file[p++];
    const bool run = header >= 128;
    const std::size_t count = run ? header - 127u : header + 1u;
    if (stored + count > total) return Fail(message, "Too many pixels read");
    const std::size_t need = run ? bpp : count * bpp;
    if (file.size() - p < need)
      return Fail(message, run ? "Could not read from file" : "Could not read image data");
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* src = file.data() + p + (run ? 0 : i * bpp);
      const std::size_t at = image.pixels.size();
      image.pixels.insert(image.pixels.end(), src, src + bpp);
      SwapRedBlue(image.pixels.data() + at);
    }
    p += need;
    stored += count;
  }
  return true;
}

bool Decode(FileBytes file, DecodedImage& image, DecodeMessage& message) {
  if (file.size() < 12) return Fail(message, "Could not read file header");
  const bool compressed = std::memcmp(file.data(), CompressedHeader, 12) == 0;
  if (!compressed && std::memcmp(file.data(), UncompressedHeader, 12) != 0)
    return Fail(message, "TGA file be type 2 or type 10 ", "Invalid Image");
  if (file.size() < PixelStart) return Fail(message, "Invalid texture information");
  const int width = ReadU16(file, 12);
  const int height = ReadU16(file, 14);
  const int depth = file[16];
  if (width == 0 || height == 0 || (depth != 24 && depth != 32)) return Fail(message, "Invalid texture information");
  if (!ImageSizeAllowed(width, height)) return Fail(message, "Could not allocate memory for image");

  image.width = width;
  image.height = height;
  image.bytesPerPixel = depth / 8;
  image.bottomUp = false;  // the descriptor's origin bit is not applied
  image.blueFirst = false;
  const std::size_t total = std::size_t(width) * std::size_t(height);
  const std::size_t bytes = total * std::size_t(image.bytesPerPixel);

  if (compressed) return DecodeRunLength(file, total, image.bytesPerPixel, image, message);

  if (file.size() - PixelStart < bytes) return Fail(message, "Could not read image data");
  image.pixels.assign(file.begin() + PixelStart, file.begin() + PixelStart + bytes);
  for (std::size_t i = 0; i < bytes; i += std::size_t(image.bytesPerPixel)) SwapRedBlue(image.pixels.data() + i);
  return true;
}

}  // namespace

bool DecodeTga(FileBytes file, DecodedImage& image, DecodeMessage& message) {
  bool ok = false;
  try {
    ok = Decode(file, image, message);
  } catch (const std::bad_alloc&) {
    ok = Fail(message, "Could not allocate memory for image");
  }
  if (!ok) image = DecodedImage{};
  return ok;
}
