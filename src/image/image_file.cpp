#include "image/image_file.h"

#include <cstdio>
#include <new>

#include "image/bmp_decoder.h"
#include "image/jpeg_decoder.h"
#include "image/pcx_decoder.h"
#include "image/tga_decoder.h"

namespace {

struct Extension {
  const char* text;
  ImageFormat format;
};

constexpr Extension Extensions[] = {
    {".bmp", ImageFormat::Bmp}, {".BMP", ImageFormat::Bmp}, {".jpg", ImageFormat::Jpeg}, {".JPG", ImageFormat::Jpeg},
    {".tga", ImageFormat::Tga}, {".TGA", ImageFormat::Tga}, {".pcx", ImageFormat::Pcx}, {".PCX", ImageFormat::Pcx},
    {".png", ImageFormat::Png}, {".PNG", ImageFormat::Png},
};

// No texture comes near this; a bigger file is not read into memory.
constexpr long MaxFileBytes = 512L << 20;

void Report(DecodeMessage& message, std::string text, const char* title, bool console = false) {
  message.text = std::move(text);
  message.title = title;
  message.console = console;
}

}  // namespace

ImageFormat ImageFormatOf(std::string_view path) {
  for (const Extension& e : Extensions)
    if (path.find(e.text) != std::string_view::npos) return e.format;
  return ImageFormat::None;
}

FileReadResult ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return FileReadResult::CannotOpen;
  FileReadResult result = FileReadResult::Ok;
  try {
    std::uint8_t chunk[65536];
    for (;;) {
      const std::size_t n = std::fread(chunk, 1, sizeof chunk, file);
      bytes.insert(bytes.end(), chunk, chunk + n);
      if (bytes.size() > std::size_t(MaxFileBytes)) {
        result = FileReadResult::ReadFailed;
        break;
      }
      if (n < sizeof chunk) {
        if (std::ferror(file)) result = FileReadResult::ReadFailed;  // e.g. a folder
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    result = FileReadResult::ReadFailed;
  }
  std::fclose(file);
  if (result != FileReadResult::Ok) bytes = {};
  return result;
}

bool DecodeImageFile(const std::string& path, ImageFormat format, DecodedImage& image, DecodeMessage& message) {
  message = DecodeMessage{};
  if (format == ImageFormat::None || format == ImageFormat::Png) return false;
  std::vector<std::uint8_t> bytes;
  const FileReadResult read = ReadFileBytes(path, bytes);
  if (read != FileReadResult::Ok) {
    switch (format) {
      case ImageFormat::Bmp:
        // A missing BMP is passed over without a box; one that opens but cannot be read is reported.
        if (read == FileReadResult::ReadFailed) Report(message, "Failed to open DIB file " + path + ".\n", "Error");
        break;
      case ImageFormat::Jpeg: Report(message, "Unable to load JPG File!", "Error"); break;
      case ImageFormat::Tga:
        Report(message, read == FileReadResult::CannotOpen ? "Could not open texture file" : "Could not read file header",
               "ERROR");
        break;
      case ImageFormat::Pcx: Report(message, "Unable to open file", "", true); break;
      default: break;
    }
    return false;
  }
  switch (format) {
    case ImageFormat::Bmp: return DecodeBmp(bytes, image, message);
    case ImageFormat::Jpeg: return DecodeJpeg(bytes, image, message);
    case ImageFormat::Tga: return DecodeTga(bytes, image, message);
    case ImageFormat::Pcx: return DecodePcx(bytes, image, message);
    default: return false;
  }
}
