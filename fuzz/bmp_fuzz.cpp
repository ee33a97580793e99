// BMP/DIB decoder: any bytes as a .bmp file, then the texture pipeline.
#include "image/bmp_decoder.h"
#include "image_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzImageDecoder(DecodeBmp, data, size);
}
