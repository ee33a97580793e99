/*
 * Tests PrepareTexturePixels through ToTexture on hand-built DecodedImages. It fixes how bottomUp
 * and blueFirst reorder rows and channels, and that each output alpha is the integer mean of the
 * pixel's RGB, whatever alpha was stored. It also covers the white-background key: when the
 * corners average above 250, the corners and pixels with a mean of at least 233 become black with
 * alpha 0.
 */
#include <gtest/gtest.h>

#include "image/texture_pipeline.h"
#include "image_test_util.h"

namespace {

// A 3 x 3 red-first, top-first image: the four corners as given, every other pixel `inner`.
DecodedImage Framed(const std::array<Rgb, 4>& corners, Rgb inner) {
  // The fields run width, height, bytes per pixel, bottomUp, blueFirst, pixels.
  DecodedImage image{3, 3, 3, false, false, {}};
  for (int i = 0; i < 9; ++i) Append(image.pixels, {inner[0], inner[1], inner[2]});
  // In a 3 x 3 grid, indices 0, 2, 6 and 8 are the top-left, top-right, bottom-left and
  // bottom-right pixels.
  const int at[4] = {0, 2, 6, 8};
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 3; ++k) image.pixels[std::size_t(at[c] * 3 + k)] = std::uint8_t(corners[c][k]);
  return image;
}

struct KeyCase {
  const char* name;
  std::array<Rgb, 4> corners;
  Rgb inner;
  Rgb innerAfter;
  bool keyed;  // corners went black
};

// The corner sum is shifted right by 2 and must exceed 250. Three whites and 235 give 1000 >> 2 =
// 250, so no key; with 240 it is 1005 >> 2 = 251, so the key applies. Once keyed, an inner mean of
// 232 stays while 233 turns black, and mid-grey 128 is untouched.
TEST(ImagePipeline, WhiteBackgroundKeyAtItsThresholds) {
  const Rgb white{255, 255, 255};
  const std::vector<KeyCase> cases = {
      {"white corners, mid-grey inside", {white, white, white, white}, {128, 128, 128}, {128, 128, 128}, true},
      {"white corners, near-white inside (mean 233)", {white, white, white, white}, {233, 233, 233}, {0, 0, 0}, true},
      {"near-white inside at the key's edge (mean 232)", {white, white, white, white}, {233, 233, 232}, {233, 233, 232}, true},
      {"corners average 250 exactly: no key", {Rgb{250, 250, 250}, Rgb{250, 250, 250}, Rgb{250, 250, 250}, Rgb{250, 250, 250}},
       {240, 240, 240}, {240, 240, 240}, false},
      {"corner sums shifted down: 1000 >> 2 = 250, no key", {white, white, white, Rgb{235, 235, 235}}, {240, 240, 240},
       {240, 240, 240}, false},
      {"1005 >> 2 = 251: keyed", {white, white, white, Rgb{240, 240, 240}}, {240, 240, 240}, {0, 0, 0}, true},
      {"one dark corner spoils the key", {white, white, white, Rgb{0, 0, 0}}, {250, 250, 250}, {250, 250, 250}, false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    Texture t = ToTexture(Framed(c.corners, c.inner));
    EXPECT_EQ(t.At(1, 1), c.innerAfter);
    // Alpha follows the colour after keying, so a pixel turned black gets alpha 0.
    EXPECT_EQ(t.Alpha(1, 1), (c.innerAfter[0] + c.innerAfter[1] + c.innerAfter[2]) / 3);
    if (c.keyed) {
      EXPECT_EQ(t.At(0, 0), (Rgb{0, 0, 0}));
      EXPECT_EQ(t.Alpha(2, 2), 0);
    } else {
      EXPECT_EQ(t.At(2, 2), c.corners[3]);
    }
  }
}

// In a 2 x 2 image every pixel is a corner, so all-white input is keyed entirely, whatever the row
// and colour flags.
TEST(ImagePipeline, AllWhiteTwoByTwoBecomesTransparentBlack) {
  DecodedImage image{2, 2, 3, true, true, Bytes(12, 255)};
  Texture t = ToTexture(image);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      EXPECT_EQ(t.At(x, y), (Rgb{0, 0, 0}));
      EXPECT_EQ(t.Alpha(x, y), 0);
    }
}

// With both flags set, the second stored row (200, 100, 0) becomes the top row and is reversed to
// (0, 100, 200).
TEST(ImagePipeline, RowAndColourOrderFollowTheDecodersFlags) {
  // Two rows of one pixel: stored first (10, 20, 31), second (200, 100, 0).
  const Bytes stored = {10, 20, 31, 200, 100, 0};
  struct Case {
    bool bottomUp, blueFirst;
    Rgb top, bottom;
  } cases[] = {
      {false, false, {10, 20, 31}, {200, 100, 0}},
      {true, false, {200, 100, 0}, {10, 20, 31}},
      {true, true, {0, 100, 200}, {31, 20, 10}},
  };
  for (const Case& c : cases) {
    Texture t = ToTexture(DecodedImage{1, 2, 3, c.bottomUp, c.blueFirst, stored});
    EXPECT_EQ(t.At(0, 0), c.top);
    EXPECT_EQ(t.At(0, 1), c.bottom);
    EXPECT_EQ(t.Alpha(0, 0), (c.top[0] + c.top[1] + c.top[2]) / 3);  // 20 or 100
  }
}

// The stored alphas 255 and 7 are ignored. The first pixel gets (30 + 60 + 90) / 3 = 60, the white
// one 255.
TEST(ImagePipeline, FourBytePixelsGetBrightnessAlphaNotTheirOwn) {
  DecodedImage image{2, 1, 4, false, false, {30, 60, 90, 255, 255, 255, 255, 7}};
  Texture t = ToTexture(image);
  EXPECT_EQ(t.At(0, 0), (Rgb{30, 60, 90}));
  EXPECT_EQ(t.Alpha(0, 0), 60);
  EXPECT_EQ(t.At(1, 0), (Rgb{255, 255, 255}));  // corners average (142, 157, 172): no key
  EXPECT_EQ(t.Alpha(1, 0), 255);
}

}  // namespace
