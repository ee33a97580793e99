/*
 * Tests DecodeTga on fixture files written by Pillow and on small files built with MakeTga. Each
 * decode gets a fresh DecodedImage and DecodeMessage. A test checks success through the return
 * value and the pixels, and checks failure through the message text and title. The tests cover row
 * order, run-length packets, four-byte pixels and a table of damaged files. Each damaged file must
 * be refused with its own message and must leave no pixels behind.
 */
#include <gtest/gtest.h>

#include "image/tga_decoder.h"
#include "image_test_util.h"

namespace {

TEST(TgaImage, PillowFilesDecodeInFileRowOrder) {
  // Pillow stores these bottom row first and says so in the descriptor, which is not applied:
  // the first decoded row is the picture's bottom row.
  for (auto [name, bytesPerPixel] : {std::pair{"pattern.tga", 3}, {"pattern_rle.tga", 3}, {"pattern32.tga", 4}}) {
    // The three fixtures share one set of assertions, so each failure is tagged with the file it
    // came from.
    SCOPED_TRACE(name);
    DecodedImage image;
    DecodeMessage message;
    // The decoder's message text is streamed into the failure, so a refused fixture shows why it
    // was refused.
    ASSERT_TRUE(DecodeTga(ReadFixture(name), image, message)) << message.text;
    ASSERT_EQ(image.width, PatternWidth);
    ASSERT_EQ(image.height, PatternHeight);
    EXPECT_EQ(image.bytesPerPixel, bytesPerPixel);
    // Decoded row y is compared with pattern row PatternHeight - 1 - y. With a height of 4,
    // decoded row 0 is checked against pattern row 3, and row 3 against row 0.
    for (int y = 0; y < PatternHeight; ++y)
      for (int x = 0; x < PatternWidth; ++x)
        EXPECT_EQ(PixelAt(image, x, y), PatternColour(x, PatternHeight - 1 - y)) << x << "," << y;
  }
}

// A packet header with the high bit set starts a run; its low seven bits plus one give the count.
// So 0x81 repeats the next pixel twice, 0x00 is followed by one raw pixel, and 0x82 repeats its
// pixel three times, for 2 + 1 + 3 = 6 = 3 x 2 pixels.
TEST(TgaImage, RunAndRawPacketsMixWithinAndAcrossRows) {
  // 3 x 2 at 24 bits, file pixels blue first: run of 2, raw of 1, run of 3.
  const Bytes data = {0x81, 1, 2, 3, 0x00, 4, 5, 6, 0x82, 7, 8, 9};
  DecodedImage image;
  DecodeMessage message;
  // MakeTga takes the image type, width, height, bits per pixel and pixel bytes. Type 10 is the
  // run-length form here, and type 2 is the uncompressed one.
  ASSERT_TRUE(DecodeTga(MakeTga(10, 3, 2, 24, data), image, message)) << message.text;
  // Each expected pixel is its three file bytes reversed: the file's 1, 2, 3 decodes as 3, 2, 1.
  const Rgb expected[6] = {{3, 2, 1}, {3, 2, 1}, {6, 5, 4}, {9, 8, 7}, {9, 8, 7}, {9, 8, 7}};
  // Pixel i sits at column i % 3 and row i / 3, so i = 4 is checked at (1, 1).
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PixelAt(image, i % 3, i / 3), expected[i]);
}

TEST(TgaImage, ThirtyTwoBitPixelsKeepTheirFourthByte) {
  DecodedImage image;
  DecodeMessage message;
  // A run of two four-byte pixels: the first three bytes come out reversed, and the fourth byte,
  // 44, is kept in place in both copies.
  ASSERT_TRUE(DecodeTga(MakeTga(10, 2, 1, 32, {0x81, 1, 2, 3, 44}), image, message));
  EXPECT_EQ(image.pixels, (Bytes{3, 2, 1, 44, 3, 2, 1, 44}));
  // The same pixel in an uncompressed type 2 file decodes to the same four bytes.
  ASSERT_TRUE(DecodeTga(MakeTga(2, 1, 1, 32, {1, 2, 3, 44}), image, message));
  EXPECT_EQ(image.pixels, (Bytes{3, 2, 1, 44}));
}

// One damaged file, with the message text and title it must produce. Most refusals use the default
// title; only the two type checks override it.
struct Refusal {
  const char* name;
  Bytes file;
  const char* text;
  const char* title = "ERROR";
};

TEST(TgaImage, DamagedFilesAreRefusedWithTheirMessage) {
  Bytes idField = MakeTga(2, 1, 1, 24, {1, 2, 3});
  // Byte 0 of the header is set to 1, giving the file an image ID field. The decoder refuses such
  // a file with the same message as a wrong image type.
  idField[0] = 1;
  // A header with no pixel data. Its first 15 bytes get past the header read but are too short for
  // the size fields.
  const Bytes headerOnly = MakeTga(2, 1, 1, 24, {});
  // Texts must match exactly, including the type message's trailing space. Worked sizes: the
  // absurd case asks for 65535 x 65535 x 4 bytes, about 17 GB. In the run overrun, a run of 1 plus
  // a run of 4 gives 5 pixels for a 2 x 2 image. The raw overrun carries 3 pixels for 2. A run of
  // one 3-byte pixel leaves the second pixel with no header. 0x81 needs 3 bytes but has 2. A raw
  // packet of 2 needs 6 bytes but has 5.
  const std::vector<Refusal> cases = {
      {"header cut short", Bytes(11, 0), "Could not read file header"},
      {"grey-scale type 3", MakeTga(3, 1, 1, 24, {1, 2, 3}), "TGA file be type 2 or type 10 ", "Invalid Image"},
      {"image id present", idField, "TGA file be type 2 or type 10 ", "Invalid Image"},
      {"size block cut short", Bytes(headerOnly.begin(), headerOnly.begin() + 15), "Invalid texture information"},
      {"16 bits per pixel", MakeTga(2, 1, 1, 16, {1, 2}), "Invalid texture information"},
      {"width 0", MakeTga(2, 0, 1, 24, {}), "Invalid texture information"},
      {"height 0", MakeTga(10, 1, 0, 24, {}), "Invalid texture information"},
      {"absurd size", MakeTga(2, 65535, 65535, 32, {}), "Could not allocate memory for image"},
      {"pixel data short", MakeTga(2, 2, 1, 24, {1, 2, 3, 4, 5}), "Could not read image data"},
      {"last run overruns the image", MakeTga(10, 2, 2, 24, {0x80, 1, 2, 3, 0x83, 4, 5, 6}), "Too many pixels read"},
      {"raw packet overruns the image", MakeTga(10, 2, 1, 24, {0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9}), "Too many pixels read"},
      {"no packet header", MakeTga(10, 2, 1, 24, {0x80, 1, 2, 3}), "Could not read RLE header"},
      {"run pixel cut short", MakeTga(10, 2, 1, 24, {0x81, 1, 2}), "Could not read from file"},
      {"raw pixels cut short", MakeTga(10, 2, 1, 24, {0x01, 1, 2, 3, 4, 5}), "Could not read image data"},
  };
  // Every case decodes into its own fresh image and message, so no case sees another's leftover
  // state.
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedImage image;
    DecodeMessage message;
    EXPECT_FALSE(DecodeTga(c.file, image, message));
    EXPECT_EQ(message.text, c.text);
    EXPECT_EQ(message.title, c.title);
    // A refused decode must hand back no pixel data at all, not even a partly filled buffer.
    EXPECT_TRUE(image.pixels.empty());
  }
}

}  // namespace
