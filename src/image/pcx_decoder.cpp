#include "image/pcx_decoder.h"

#include <algorithm>
#include <new>

namespace {

constexpr std::size_t HeaderSize = 128;
constexpr std::size_t PaletteSize = 768;

bool Invalid(DecodeMessage& message) {
  message.text = "Invalid PCX";
  message.title.clear();
  message.console = true;
  return false;
}

bool Decode(FileBytes file, DecodedImage& image, DecodeMessage& message) {
  if (file.size() < HeaderSize) return Invalid(message);
  if (file[0] != 10 || file[1] != 5) return Invalid(message);
  // Only one 8-bit plane is a 256-colour image; anything else would decode to noise.
  if (file[3] != 8 || file[65] != 1) return Invalid(message);
  const int xMin = ReadU16(file, 4);
  const int yMin = ReadU16(file, 6);
  const int xMax = ReadU16(file, 8);
  const int yMax = ReadU16(file, 10);
  if (xMax < xMin || yMax < yMin) return Invalid(message);
  const std::int64_t width = std::int64_t(xMax) - xMin + 1;
  const std::int64_t height = std::int64_t(yMax) - yMin + 1;
  if (!ImageSizeAllowed(width, height)) return Invalid(message);
  if (file.size() < HeaderSize + PaletteSize) return Invalid(message);

  // Scan lines are stored bytesPerLine long (padded to an even length); the padding is not shown.
  const std::int64_t bytesPerLine = ReadU16(file, 66);
  const std::int64_t stride = std::max(bytesPerLine, width);
  const std::int64_t total = stride * height;

  const std::uint8_t* palette = file.data() + file.size() - PaletteSize;
  const std::size_t dataEnd = file.size() - PaletteSize;
  // Two bytes give at most 63 indices: a header promising more than the data can hold is refused
  // before the image is allocated.
  const std::int64_t dataBytes = std::int64_t(dataEnd - HeaderSize);
  if (total > dataBytes / 2 * 63 + dataBytes % 2) return Invalid(message);

  image.width = int(width);
  image.height = int(height);
  image.bytesPerPixel = 3;
  image.bottomUp = false;
  image.blueFirst = false;
  image.pixels.assign(std::size_t(width * height * 3), 0);

  std::size_t p = HeaderSize;
  std::int64_t done = 0;  // indices decoded, padding included
  std::int64_t column = 0;
  std::uint8_t* dst = image.pixels.data();
  while (done < total) {
    if (p >= dataEnd) return Invalid(message);  // image data ends early
    std::uint8_t value = file[p++];
    std::int64_t count = 1;
    if ((value & 0xC0) == 0xC0) {
      count = value & 0x3F;
      if (p >= dataEnd) return Invalid(message);
      value = file[p++];
    }
    count = std::min(count, total - done);  // a run is cut at the image's end
    done += count;
    while (count > 0) {
      const std::int64_t n = std::min(count, stride - column);
      for (std::int64_t i = column; i < std::min(column + n, width); ++i) {
        const std::uint8_t* rgb = palette + value * 3;
        dst[0] = rgb[0];
        dst[1] = rgb[1];
        dst[2] = rgb[2];
        dst += 3;
      }
      column += n;
      count -= n;
      if (column == stride) column = 0;
    }
  }
  return true;
}

}  // namespace

bool DecodePcx(FileBytes file, DecodedImage& image, DecodeMessage& message) {
  bool ok = false;
  try {
    ok = Decode(file, image, message);
  } catch (const std::bad_alloc&) {
    ok = Invalid(message);
  }
  if (!ok) image = DecodedImage{};
  return ok;
}
