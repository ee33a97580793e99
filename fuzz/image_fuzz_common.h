#pragma once
// Shared body of the image decoder fuzz targets: decode, check the result's shape, and run the
// texture pipeline over whatever was accepted.
#include <cstdint>
#include <cstdlib>

#include "image/decoded_image.h"
#include "image/texture_pipeline.h"

template <typename Decoder>
int FuzzImageDecoder(Decoder decode, const std::uint8_t* data, std::size_t size) {
  DecodedImage image;
  DecodeMessage message;
  if (!decode(FileBytes(data, size), image, message)) {
    if (!image.pixels.empty() || message.text.empty()) std::abort();  // a refusal explains itself
    return 0;
  }
  if (!ImageSizeAllowed(image.width, image.height) ||
      image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * std::size_t(image.bytesPerPixel))
    std::abort();
  std::vector<std::uint8_t> rgba = PrepareTexturePixels(image);
  if (rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4) std::abort();
  return 0;
}
