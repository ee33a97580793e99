/*
 * Tests DecodeJpeg against fixtures of the shared 5 x 3 pattern. Baseline, progressive, CMYK and
 * greyscale files must all come out as 3-byte RGB, top row first, in red-green-blue order.
 * Truncated, corrupted or oversized inputs must fail with the fixed "Unable to load JPG File!"
 * text, titled "Error", leaving no pixels. A file that lacks only its end marker is still
 * accepted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "image/jpeg_decoder.h"
#include "image_test_util.h"

namespace {

// Compares channel by channel, so a failure names the channel that is off.
void ExpectNear(Rgb actual, Rgb expected, int tolerance) {
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], tolerance) << "channel " << c;
}

TEST(JpegImage, ColourGreyAndCmykFilesComeOutAsRgbTopRowFirst) {
  for (const char* name : {"pattern.jpg", "pattern_progressive.jpg", "pattern_cmyk.jpg", "pattern_grey.jpg"}) {
    SCOPED_TRACE(name);
    DecodedImage image;
    DecodeMessage message;
    ASSERT_TRUE(DecodeJpeg(ReadFixture(name), image, message)) << message.text;
    ASSERT_EQ(image.width, PatternWidth);
    ASSERT_EQ(image.height, PatternHeight);
    ASSERT_EQ(image.bytesPerPixel, 3);
    ASSERT_EQ(image.pixels.size(), std::size_t(PatternWidth * PatternHeight * 3));
    EXPECT_FALSE(image.bottomUp);
    EXPECT_FALSE(image.blueFirst);
    for (int y = 0; y < PatternHeight; ++y)
      for (int x = 0; x < PatternWidth; ++x) {
        Rgb p = PixelAt(image, x, y);
        Rgb want = PatternColour(x, y);
        // The grey file must have three equal channels matching the integer luma. For pixel (0, 0)
        // the pattern is (10, 20, 220), so (2990 + 11740 + 25080) / 1000 = 39.
        if (std::string(name) == "pattern_grey.jpg") {
          EXPECT_EQ(p[0], p[1]);
          EXPECT_EQ(p[1], p[2]);
          // ITU-R 601 luma of the pattern colour
          int luma = (299 * want[0] + 587 * want[1] + 114 * want[2]) / 1000;
          want = {luma, luma, luma};
        }
        // A tolerance of 8 per channel absorbs JPEG's lossy rounding.
        ExpectNear(p, want, 8);
      }
  }
}

TEST(JpegImage, DamagedFilesAreRefusedWithoutEndingTheProgram) {
  const Bytes good = ReadFixture("pattern.jpg");
  ASSERT_GT(good.size(), 300u);
  const Bytes progressive = ReadFixture("pattern_progressive.jpg");
  Bytes flipped = good;
  // XOR over bytes 2 to 199 keeps the start marker but garbles the tables that follow it.
  for (std::size_t i = 2; i < 200; ++i) flipped[i] ^= 0x5A;  // wreck the tables
  Bytes huge = good;
  // SOF0 frame size set to 60000 x 60000: refused before anything is allocated.
  for (std::size_t i = 0; i + 8 < huge.size(); ++i)
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      const std::uint8_t size60000[4] = {0xEA, 0x60, 0xEA, 0x60};  // big-endian height, width
      // After the 0xFFC0 marker come a 2-byte length and a 1-byte precision, so the height begins
      // at i + 5 and the width at i + 7.
      std::copy(size60000, size60000 + 4, huge.begin() + std::ptrdiff_t(i + 5));
      break;
    }
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"start marker only", {0xFF, 0xD8}},
      {"not a JPEG", Bytes(64, 0x42)},
      {"cut in the tables", Bytes(good.begin(), good.begin() + 200)},
      {"cut in the scan", Bytes(good.begin(), good.end() - 12)},
      {"progressive, cut in a scan", Bytes(progressive.begin(), progressive.end() - 12)},
      {"tables wrecked", flipped},
      {"absurd size", huge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedImage image;
    DecodeMessage message;
    EXPECT_FALSE(DecodeJpeg(c.file, image, message));
    EXPECT_EQ(message.text, "Unable to load JPG File!");
    EXPECT_EQ(message.title, "Error");
    // A refused file must not leave partly decoded pixels behind.
    EXPECT_TRUE(image.pixels.empty());
  }
}

// Removing only the final 0xFF 0xD9 still decodes; the cut cases above lose scan data as well and
// fail.
TEST(JpegImage, MissingEndMarkerAloneIsAccepted) {
  Bytes file = ReadFixture("pattern.jpg");
  ASSERT_EQ(file[file.size() - 2], 0xFF);
  ASSERT_EQ(file[file.size() - 1], 0xD9);
  file.resize(file.size() - 2);
  DecodedImage image;
  DecodeMessage message;
  EXPECT_TRUE(DecodeJpeg(file, image, message));
}

}  // namespace
