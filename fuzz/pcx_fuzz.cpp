// PCX decoder: any bytes as a .pcx file, then the texture pipeline.
#include "image/pcx_decoder.h"
#include "image_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzImageDecoder(DecodePcx, data, size);
}
