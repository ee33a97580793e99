#pragma once
#include "image/byte_reader.h"
#include "image/decoded_image.h"

// A baseline or progressive JPEG through libjpeg; grey and CMYK files come out as RGB too.
// A damaged file is refused rather than ending the program.
bool DecodeJpeg(FileBytes file, DecodedImage& image, DecodeMessage& message);
