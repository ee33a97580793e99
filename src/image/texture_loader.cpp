#include "image/texture_loader.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cstdio>
#include <new>

#include "common/data_path.h"
#include "common/messages.h"
#include "image/image_file.h"
#include "image/texture_pipeline.h"

namespace {

std::array<TextureSlot, TextureSlotCount> TextureSlots;
const TextureSlot EmptySlot;

void Report(const DecodeMessage& message) {
  if (message.text.empty()) return;
  if (message.console) {
    std::printf("%s\n", message.text.c_str());
    std::fflush(stdout);
  } else {
    ShowMessage(message.text, message.title, MessageIcon::Error);
  }
}

// Returns the new texture name, 0 when the mip-map build failed.
GLuint Upload(const std::vector<std::uint8_t>& rgba, int width, int height, bool mipmapMinify) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapMinify ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // GLU rescales sides that are not powers of two.
  const GLint error = gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  if (error != 0) {
    std::fprintf(stderr, "texture upload failed: %s\n", reinterpret_cast<const char*>(gluErrorString(GLenum(error))));
    glDeleteTextures(1, &name);
    return 0;
  }
  return name;
}

int Load(const char* path, TextureSlot& slot, bool keepPixels) {
  const ImageFormat format = ImageFormatOf(path);
  if (format == ImageFormat::None) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    return -1;
  }
  DecodedImage image;
  DecodeMessage message;
  if (!DecodeImageFile(NativePath(path), format, image, message)) {
    Report(message);
    return -1;
  }
  const int width = image.width;
  const int height = image.height;
  std::vector<std::uint8_t> rgba = PrepareTexturePixels(image);
  image = DecodedImage{};
  const GLuint name = Upload(rgba, width, height, format == ImageFormat::Bmp);
  if (name == 0) return -1;
  // A reload replaces the slot's texture; the old one would otherwise be lost.
  if (slot.texture != 0 && slot.texture != name) glDeleteTextures(1, &slot.texture);
  slot.texture = name;
  slot.width = width;
  slot.height = height;
  slot.aspect = float(height) / float(width);
  if (keepPixels && format == ImageFormat::Bmp)
    slot.pixels = std::move(rgba);
  else
    slot.pixels = {};
  return int(name);
}

}  // namespace

int LoadTexture(const char* path, int slot, bool keepPixels) {
  if (path == nullptr || slot < 0 || slot >= TextureSlotCount) return -1;
  TextureSlot& s = TextureSlots[std::size_t(slot)];
  s.fileName = path;
  try {
    return Load(path, s, keepPixels);
  } catch (const std::bad_alloc&) {
    ShowMessage("Out of memory.", "Error", MessageIcon::Error);
    return -1;
  }
}

void ClearTextureSlots() {
  for (TextureSlot& s : TextureSlots) {
    s.fileName.clear();
    s.pixels = {};
  }
}

void ReleaseTextures() {
  for (TextureSlot& s : TextureSlots) {
    if (s.fileName.empty()) continue;
    if (s.texture != 0) glDeleteTextures(1, &s.texture);
    s.texture = 0;
    s.pixels = {};
    s.fileName.clear();
  }
}

const TextureSlot& GetTextureSlot(int slot) {
  return slot >= 0 && slot < TextureSlotCount ? TextureSlots[std::size_t(slot)] : EmptySlot;
}

unsigned int SlotTexture(int slot) { return GetTextureSlot(slot).texture; }
