#pragma once
#include "image/byte_reader.h"
#include "image/decoded_image.h"

// Version-5 PCX with one 8-bit plane and the 256-colour palette at the end of the file.
// Pixels come out red first, rows in file order.
bool DecodePcx(FileBytes file, DecodedImage& image, DecodeMessage& message);
