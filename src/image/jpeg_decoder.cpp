#include "image/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// Progressive files with endless scans are a known way to make libjpeg spin; real ones have few.
constexpr int MaxScans = 500;
// Whole-image coefficient buffers of progressive files come from this budget.
constexpr long MaxDecoderMemory = 256L << 20;

// libjpeg's standard error manager ends the process; this one jumps back to the decoder.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void EmitMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;  // trace output
  ++cinfo->err->num_warnings;
  // The scan's data ran out (a cut-off file): libjpeg would pad the rest with grey; refuse at once.
  // A file that lacks no more than its end marker only runs out within its last row of blocks.
  const auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  const int code = cinfo->err->msg_code;
  if (code == JWRN_HIT_MARKER || (code == JWRN_JPEG_EOF && d->input_iMCU_row + 1 < d->total_iMCU_rows))
    ErrorExit(cinfo);
}

void ProgressMonitor(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->progressive_mode && d->input_scan_number > MaxScans) ErrorExit(cinfo);
}

void StoreRow(const JSAMPLE* src, int components, bool adobeInverted, std::uint8_t* dst, int width) {
  if (components == 3) {
    std::copy(src, src + std::size_t(width) * 3, dst);
    return;
  }
  for (int x = 0; x < width; ++x, src += 4, dst += 3) {
    // Adobe writers store CMYK inverted.
    const int k = adobeInverted ? src[3] : 255 - src[3];
    for (int c = 0; c < 3; ++c) {
      const int ink = adobeInverted ? src[c] : 255 - src[c];
      dst[c] = std::uint8_t(ink * k / 255);
    }
  }
}

// Nothing with a destructor lives in this frame across setjmp.
bool Decode(FileBytes file, DecodedImage& image) {
  jpeg_decompress_struct cinfo;
  ErrorManager errors;
  jpeg_progress_mgr progress;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = ErrorExit;
  errors.pub.emit_message = EmitMessage;
  progress.progress_monitor = ProgressMonitor;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = MaxDecoderMemory;
  cinfo.progress = &progress;
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (!ImageSizeAllowed(cinfo.image_width, cinfo.image_height)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&cinfo);

  const int width = int(cinfo.output_width);
  const int height = int(cinfo.output_height);
  const int components = cinfo.output_components;
  if (components != 3 && components != 4) ErrorExit(reinterpret_cast<j_common_ptr>(&cinfo));
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                              JDIMENSION(width * components), 1);
  image.width = width;
  image.height = height;
  image.bytesPerPixel = 3;
  image.bottomUp = false;
  image.blueFirst = false;
  const std::size_t rowBytes = std::size_t(width) * 3;
  bool allocated = true;
  try {
    image.pixels.reserve(std::min<std::size_t>(rowBytes * std::size_t(height), std::size_t(16) << 20));
  } catch (const std::bad_alloc&) {
    allocated = false;
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    if (jpeg_read_scanlines(&cinfo, row, 1) != 1) ErrorExit(reinterpret_cast<j_common_ptr>(&cinfo));
    // Grown row by row: a header that promises more than the data holds fails before a large allocation.
    try {
      image.pixels.resize(image.pixels.size() + rowBytes);
    } catch (const std::bad_alloc&) {
      allocated = false;
    }
    if (!allocated) ErrorExit(reinterpret_cast<j_common_ptr>(&cinfo));
    StoreRow(row[0], components, cinfo.saw_Adobe_marker, image.pixels.data() + image.pixels.size() - rowBytes, width);
  }
  image.pixels.shrink_to_fit();
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

bool DecodeJpeg(FileBytes file, DecodedImage& image, DecodeMessage& message) {
  const bool ok = Decode(file, image);
  if (!ok) {
    image = DecodedImage{};
    message.text = "Unable to load JPG File!";
    message.title = "Error";
    message.console = false;
  }
  return ok;
}
