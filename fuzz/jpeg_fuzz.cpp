// JPEG decoder: any bytes through libjpeg with the jumping error manager, then the texture pipeline.
#include "image/jpeg_decoder.h"
#include "image_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzImageDecoder(DecodeJpeg, data, size);
}
