#pragma once
#include "image/byte_reader.h"
#include "image/decoded_image.h"

// Uncompressed (type 2) or run-length (type 10) true-colour TGA of 24 or 32 bits.
// Pixels come out red first, rows in file order, 3 or 4 bytes each.
bool DecodeTga(FileBytes file, DecodedImage& image, DecodeMessage& message);
