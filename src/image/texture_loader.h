#pragma once
// Texture slots and the loader that fills them from image files (BMP, JPEG, TGA, PCX).
// Needs a current GL context for LoadTexture and ReleaseTextures.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int TextureSlotCount = 430;

struct TextureSlot {
  std::string fileName;               // path given to the last load; empty for an unused slot
  int width = 0;
  int height = 0;
  float aspect = 0.0f;                // height / width
  std::vector<std::uint8_t> pixels;   // kept RGBA copy, rows as uploaded (first row = image top); empty unless kept
  unsigned int texture = 0;           // GL texture name; 0 when nothing was uploaded
};

// Decodes the file, uploads it as a mip-mapped RGBA texture into the slot and returns the
// texture name, or -1 when the file could not be decoded (the decoder has told the user).
// The format is chosen by the first of ".bmp" ".BMP" ".jpg" ".JPG" ".tga" ".TGA" ".pcx" ".PCX"
// ".png" ".PNG" found anywhere in the path. Only BMP loads honour keepPixels.
int LoadTexture(const char* path, int slot, bool keepPixels);

// Forgets every slot's file name and pixel copy (start-up, before any load; no GL needed).
void ClearTextureSlots();

// Deletes the texture of every slot that has a file name and frees its pixels (program end).
void ReleaseTextures();

// Read access to a slot; a slot outside 0..429 reads as an empty slot.
const TextureSlot& GetTextureSlot(int slot);
// The slot's texture name, 0 when none.
unsigned int SlotTexture(int slot);
