#pragma once
// The pixel work between a decoder and the upload, the same for every format.
#include <cstdint>
#include <vector>

#include "image/decoded_image.h"

// Channel means above these: the corners say "white background", and the pixel belongs to it.
inline constexpr int WhiteCornerMean = 250;
inline constexpr int WhiteKeyMean = 232;

// Rows reordered so the first is the image's top (BMP).
void ReverseRows(DecodedImage& image);
// Pixels reordered to red, green, blue.
void SwapRedBlue(DecodedImage& image);
// When the four corners average to near white, every near-white pixel becomes black.
void ApplyWhiteKey(DecodedImage& image);
// RGBA with alpha = (r + g + b) / 3, so dark (and keyed) texels fail the alpha test.
std::vector<std::uint8_t> ToRgba(const DecodedImage& image);

// All of the above in order; returns the pixels to upload, first row at the image's top for BMP.
std::vector<std::uint8_t> PrepareTexturePixels(DecodedImage& image);
