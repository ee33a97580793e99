#include "image/texture_pipeline.h"

#include <algorithm>

namespace {

int Mean(const std::uint8_t* p) { return (p[0] + p[1] + p[2]) / 3; }

std::size_t PixelCount(const DecodedImage& image) {
  return image.width > 0 && image.height > 0 ? std::size_t(image.width) * std::size_t(image.height) : 0;
}

}  // namespace

void ReverseRows(DecodedImage& image) {
  if (PixelCount(image) == 0) return;
  const std::size_t stride = std::size_t(image.width) * std::size_t(image.bytesPerPixel);
  std::uint8_t* top = image.pixels.data();
  std::uint8_t* bottom = top + stride * std::size_t(image.height - 1);
  for (; top < bottom; top += stride, bottom -= stride) std::swap_ranges(top, top + stride, bottom);
  image.bottomUp = !image.bottomUp;
}

void SwapRedBlue(DecodedImage& image) {
  const std::size_t bpp = std::size_t(image.bytesPerPixel);
  const std::size_t bytes = PixelCount(image) * bpp;
  for (std::size_t i = 0; i < bytes; i += bpp) std::swap(image.pixels[i], image.pixels[i + 2]);
  image.blueFirst = !image.blueFirst;
}

void ApplyWhiteKey(DecodedImage& image) {
  const std::size_t count = PixelCount(image);
  if (count == 0) return;
  const std::size_t bpp = std::size_t(image.bytesPerPixel);
  const std::size_t w = std::size_t(image.width);
  const std::size_t h = std::size_t(image.height);
  const std::size_t corners[4] = {0, w - 1, (h - 1) * w, h * w - 1};
  int sum[3] = {0, 0, 0};
  for (std::size_t corner : corners)
    for (int c = 0; c < 3; ++c) sum[c] += image.pixels[corner * bpp + std::size_t(c)];
  const std::uint8_t average[3] = {std::uint8_t(sum[0] >> 2), std::uint8_t(sum[1] >> 2), std::uint8_t(sum[2] >> 2)};
  if (Mean(average) <= WhiteCornerMean) return;
  for (std::size_t i = 0; i < count * bpp; i += bpp) {
    std::uint8_t* p = image.pixels.data() + i;
    if (Mean(p) > WhiteKeyMean) p[0] = p[1] = p[2] = 0;
  }
}

std::vector<std::uint8_t> ToRgba(const DecodedImage& image) {
  const std::size_t count = PixelCount(image);
  const std::size_t bpp = std::size_t(image.bytesPerPixel);
  std::vector<std::uint8_t> rgba(count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* src = image.pixels.data() + i * bpp;
    std::uint8_t* dst = rgba.data() + i * 4;
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
    dst[3] = std::uint8_t(Mean(src));
  }
  return rgba;
}

std::vector<std::uint8_t> PrepareTexturePixels(DecodedImage& image) {
  if (image.bottomUp) ReverseRows(image);
  if (image.blueFirst) SwapRedBlue(image);
  ApplyWhiteKey(image);
  return ToRgba(image);
}
