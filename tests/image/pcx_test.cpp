/*
 * Tests DecodePcx on the Pillow fixture and on files built by MakePcx. MakePcx's palette maps
 * index i to (i, 255 - i, i / 2), so every decoded pixel reveals its index. The cases cover runs,
 * literals, runs crossing line ends and per-line padding. A set of bad headers and truncated data
 * must all fail with "Invalid PCX", flagged for the console, with no pixels.
 */
#include <gtest/gtest.h>

#include "image/pcx_decoder.h"
#include "image_test_util.h"

namespace {

// Records a decode failure against the test but still returns the image, so the caller's size
// checks report too.
DecodedImage Decoded(const Bytes& file) {
  DecodedImage image;
  DecodeMessage message;
  EXPECT_TRUE(DecodePcx(file, image, message)) << message.text;
  return image;
}

TEST(PcxImage, PillowFileWithPaddedLinesDecodesTopRowFirst) {
  // Width 5 is stored in lines of 6; the padding byte must not shift the next line.
  DecodedImage image = Decoded(ReadFixture("pattern.pcx"));
  ASSERT_EQ(image.width, PatternWidth);
  ASSERT_EQ(image.height, PatternHeight);
  for (int y = 0; y < PatternHeight; ++y)
    for (int x = 0; x < PatternWidth; ++x) EXPECT_EQ(PixelAt(image, x, y), PatternColour(x, y)) << x << "," << y;
}

// Bytes with both top bits set are run counts. In the first case, 0xC3 repeats 7 three times and 9
// is a literal. 0xC4 then repeats 0xC5 four times, which is how an index with its top bits set has
// to be stored. The cut run writes 5 of index 3 into 2 pixels and stops. With a line width of 3
// for 2 pixels, the third byte of each line is dropped.
TEST(PcxImage, RunsLiteralsAndCutRuns) {
  struct Case {
    const char* name;
    int width, height, bytesPerLine;
    Bytes data;
    std::vector<int> indices;  // row after row
  } cases[] = {
      {"run, literal, run of an index with its top bits set", 4, 2, 4, {0xC3, 7, 9, 0xC4, 0xC5}, {7, 7, 7, 9, 0xC5, 0xC5, 0xC5, 0xC5}},
      {"runs cross line ends", 2, 2, 2, {0xC3, 1, 2}, {1, 1, 1, 2}},
      {"last run cut at the image's size", 2, 1, 2, {0xC5, 3}, {3, 3}},
      {"a zero-length run stores nothing", 2, 1, 2, {0xC0, 8, 4, 5}, {4, 5}},
      {"padding column dropped", 2, 2, 3, {0xC3, 1, 0xC3, 2}, {1, 1, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedImage image = Decoded(MakePcx(c.width, c.height, c.data, c.bytesPerLine));
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    for (std::size_t i = 0; i < c.indices.size(); ++i)
      EXPECT_EQ(PixelAt(image, int(i) % c.width, int(i) / c.width), PcxPaletteColour(c.indices[i])) << i;
  }
}

TEST(PcxImage, DamagedFilesAreRefusedOnTheConsole) {
  // The base file is 2 x 2, one run of four pixels of index 1; each `with` changes a single header
  // byte.
  const Bytes good = MakePcx(2, 2, {0xC4, 1});
  auto with = [&](std::size_t at, int value) {
    Bytes b = good;
    b[at] = std::uint8_t(value);
    return b;
  };
  Bytes backwards = good;
  PutU16(backwards, 4, 5);  // xmin past xmax
  Bytes noMarker = MakePcx(4, 1, {1, 0xC3});
  // The 4 x 1 file holds 128 + 2 + 1 + 768 = 899 bytes, so end - 769 is offset 130, the 0x0C
  // marker.
  noMarker.erase(noMarker.end() - 769);  // the data now ends on the count byte
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"version 3", with(1, 3)},
      {"not a PCX", with(0, 11)},
      {"4 bits per pixel", with(3, 4)},
      {"three planes", with(65, 3)},
      {"xmin past xmax", backwards},
      {"header cut short", Bytes(good.begin(), good.begin() + 100)},
      {"no room for the palette", Bytes(good.begin(), good.begin() + 800)},
      {"image data ends early", MakePcx(4, 4, {0xC4, 1, 2})},
      {"run count as the last data byte", noMarker},
      {"absurd size", MakePcx(65535, 65535, {})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedImage image;
    DecodeMessage message;
    EXPECT_FALSE(DecodePcx(c.file, image, message));
    EXPECT_EQ(message.text, "Invalid PCX");
    EXPECT_TRUE(message.console);
    EXPECT_TRUE(image.pixels.empty());
  }
}

}  // namespace
