// TGA decoder: any bytes as a .tga file, then the texture pipeline.
#include "image/tga_decoder.h"
#include "image_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzImageDecoder(DecodeTga, data, size);
}
