#pragma once
// Choosing a decoder by the path's text, and reading a file with its format's failure reports.
#include <string>
#include <string_view>
#include <vector>

#include "image/decoded_image.h"

enum class ImageFormat { None, Bmp, Jpeg, Tga, Pcx, Png };

// The first of ".bmp" ".BMP" ".jpg" ".JPG" ".tga" ".TGA" ".pcx" ".PCX" ".png" ".PNG" that occurs
// anywhere in the path decides, in that order.
ImageFormat ImageFormatOf(std::string_view path);

enum class FileReadResult { Ok, CannotOpen, ReadFailed };
FileReadResult ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes);

// Reads and decodes the file. A BMP that cannot be opened is refused silently; every other
// refusal leaves its report in message. PNG and unknown formats have no decoder.
bool DecodeImageFile(const std::string& path, ImageFormat format, DecodedImage& image, DecodeMessage& message);
