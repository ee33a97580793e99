#pragma once
// Small image files written byte by byte, and the pattern of the Pillow-written fixtures.
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image/decoded_image.h"
#include "image/texture_pipeline.h"

using Bytes = std::vector<std::uint8_t>;
using Rgb = std::array<int, 3>;

inline void PutU16(Bytes& b, std::size_t at, unsigned v) {
  b[at] = std::uint8_t(v);
  b[at + 1] = std::uint8_t(v >> 8);
}

inline void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

inline void Append(Bytes& b, std::initializer_list<int> values) {
  for (int v : values) b.push_back(std::uint8_t(v));
}

inline Bytes ReadFixture(const std::string& name) {
  std::ifstream in(std::string(JB_FIXTURES) + "/image/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The picture of tests/fixtures/image/make_fixtures.py, (x, y) from the top-left.
constexpr int PatternWidth = 5;
constexpr int PatternHeight = 3;
inline Rgb PatternColour(int x, int y) { return {40 * x + 10, 100 * y + 20, 220 - 30 * x - 50 * y}; }

// RGB of pixel (x, y) of a decoded image in its own row and colour order.
inline Rgb PixelAt(const DecodedImage& image, int x, int y) {
  const std::uint8_t* p = image.pixels.data() + (std::size_t(y) * image.width + x) * image.bytesPerPixel;
  return {p[0], p[1], p[2]};
}

// The texture pixels exactly as they would be uploaded: rgba[(y * width + x) * 4 + c].
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  Rgb At(int x, int y) const {
    const std::uint8_t* p = rgba.data() + (std::size_t(y) * width + x) * 4;
    return {p[0], p[1], p[2]};
  }
  int Alpha(int x, int y) const { return rgba[(std::size_t(y) * width + x) * 4 + 3]; }
};

inline Texture ToTexture(DecodedImage image) {
  Texture t{image.width, image.height, {}};
  t.rgba = PrepareTexturePixels(image);
  return t;
}

// A BMP file ("BM" header and a 40-byte info header unless core is set). Pixel rows are given as
// stored in the file, bottom row first for a positive height; the writer pads each row to 4 bytes
// unless rle is set (then `rows` holds one blob of encoded data).
struct BmpLayout {
  int width = 2;
  int height = 2;
  int bits = 24;
  std::uint32_t compression = 0;
  std::vector<Rgb> palette = {};       // stored blue, green, red
  std::vector<std::uint32_t> masks = {};  // bit fields, red green blue
  std::vector<Bytes> rows = {};
  bool core = false;
  bool fileHeader = true;
  bool rle = false;
};

inline Bytes MakeBmp(const BmpLayout& s) {
  const std::size_t headerSize = s.core ? 12 : 40;
  const std::size_t start = s.fileHeader ? 14 : 0;
  Bytes b(start + headerSize, 0);
  PutU32(b, start, std::uint32_t(headerSize));
  if (s.core) {
    PutU16(b, start + 4, unsigned(s.width));
    PutU16(b, start + 6, unsigned(s.height));
    PutU16(b, start + 8, 1);
    PutU16(b, start + 10, unsigned(s.bits));
  } else {
    PutU32(b, start + 4, std::uint32_t(s.width));
    PutU32(b, start + 8, std::uint32_t(s.height));
    PutU16(b, start + 12, 1);
    PutU16(b, start + 14, unsigned(s.bits));
    PutU32(b, start + 16, s.compression);
    PutU32(b, start + 32, std::uint32_t(s.palette.size()));
  }
  for (std::uint32_t m : s.masks) {
    b.resize(b.size() + 4);
    PutU32(b, b.size() - 4, m);
  }
  for (const Rgb& c : s.palette) {
    Append(b, {c[2], c[1], c[0]});
    if (!s.core) b.push_back(0);
  }
  const std::size_t offset = b.size();
  for (const Bytes& row : s.rows) {
    b.insert(b.end(), row.begin(), row.end());
    if (!s.rle)
      while ((b.size() - offset) % 4) b.push_back(0);
  }
  if (s.fileHeader) {
    b[0] = 'B';
    b[1] = 'M';
    PutU32(b, 2, std::uint32_t(b.size()));
    PutU32(b, 10, std::uint32_t(offset));
  }
  return b;
}

// A TGA with the 18-byte header of the given type, size and depth, followed by `data`.
inline Bytes MakeTga(int type, int width, int height, int depth, const Bytes& data) {
  Bytes b(18 + data.size(), 0);
  b[2] = std::uint8_t(type);
  PutU16(b, 12, unsigned(width));
  PutU16(b, 14, unsigned(height));
  b[16] = std::uint8_t(depth);
  std::copy(data.begin(), data.end(), b.begin() + 18);
  return b;
}

// A version-5, 8-bit, one-plane PCX: header, the encoded data as given, the 0x0C marker and
// a palette in which index i is (i, 255 - i, i / 2).
inline Bytes MakePcx(int width, int height, const Bytes& data, int bytesPerLine = -1) {
  Bytes b(128 + data.size() + 1 + 768, 0);
  b[0] = 10;
  b[1] = 5;
  b[2] = 1;
  b[3] = 8;
  PutU16(b, 8, unsigned(width - 1));
  PutU16(b, 10, unsigned(height - 1));
  b[65] = 1;
  PutU16(b, 66, unsigned(bytesPerLine < 0 ? width : bytesPerLine));
  std::copy(data.begin(), data.end(), b.begin() + 128);
  std::uint8_t* palette = b.data() + 128 + data.size();
  *palette++ = 0x0C;
  for (int i = 0; i < 256; ++i, palette += 3) {
    palette[0] = std::uint8_t(i);
    palette[1] = std::uint8_t(255 - i);
    palette[2] = std::uint8_t(i / 2);
  }
  return b;
}

inline Rgb PcxPaletteColour(int i) { return {i, 255 - i, i / 2}; }
