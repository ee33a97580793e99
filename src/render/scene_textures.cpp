/*
 * Loads every image the scene draws into numbered texture slots from one table, and maps a piece
 * kind and face style to the slot holding that face. LoadSceneTextures walks the table in order,
 * passing each path and slot, and whether the loader keeps the pixels, to LoadTexture.
 * SlotTextureName and FaceSlot let drawing code find a texture by slot without knowing any file
 * name.
 */
#include "render/scene_textures.h"

#include "image/texture_loader.h"

namespace {

// keepPixels is passed straight to LoadTexture; only the check image entry sets it.
struct SceneTexture {
  int slot;
  const char* path;
  bool keepPixels;
};

// Black kinds 0..6, then Red kinds 7..13, in PieceKind order.
constexpr SceneTexture SceneTextures[] = {
    {CheckImageSlot, "Textures\\check.bmp", true},
    {BoardSlot, "Textures\\board2.bmp", false},
    {ChineseFaceSlot + 0, "Textures\\bking.bmp", false},
    {ChineseFaceSlot + 1, "Textures\\bassist.bmp", false},
    {ChineseFaceSlot + 2, "Textures\\Bbishop.bmp", false},
    {ChineseFaceSlot + 3, "Textures\\Bkngt.bmp", false},
    {ChineseFaceSlot + 4, "Textures\\Brook.bmp", false},
    {ChineseFaceSlot + 5, "Textures\\Bgunner.bmp", false},
    {ChineseFaceSlot + 6, "Textures\\BPAWN.bmp", false},
    {ChineseFaceSlot + 7, "Textures\\Rking.bmp", false},
    {ChineseFaceSlot + 8, "Textures\\Rassist.bmp", false},
    {ChineseFaceSlot + 9, "Textures\\Rbishop.bmp", false},
    {ChineseFaceSlot + 10, "Textures\\Rkngt.bmp", false},
    {ChineseFaceSlot + 11, "Textures\\Rrook.bmp", false},
    {ChineseFaceSlot + 12, "Textures\\Rgunner.bmp", false},
    {ChineseFaceSlot + 13, "Textures\\RPAWN.bmp", false},
    {WesternFaceSlot + 0, "Textures\\FEN2BMP\\BBK.bmp", false},
    {WesternFaceSlot + 1, "Textures\\FEN2BMP\\BBQ.bmp", false},
    {WesternFaceSlot + 2, "Textures\\FEN2BMP\\BBB.bmp", false},
    {WesternFaceSlot + 3, "Textures\\FEN2BMP\\BBN.bmp", false},
    {WesternFaceSlot + 4, "Textures\\FEN2BMP\\BBR.bmp", false},
    {WesternFaceSlot + 5, "Textures\\FEN2BMP\\BBC.bmp", false},
    {WesternFaceSlot + 6, "Textures\\FEN2BMP\\BBP.bmp", false},
    {WesternFaceSlot + 7, "Textures\\FEN2BMP\\BWK.bmp", false},
    {WesternFaceSlot + 8, "Textures\\FEN2BMP\\BWQ.bmp", false},
    {WesternFaceSlot + 9, "Textures\\FEN2BMP\\BWB.bmp", false},
    {WesternFaceSlot + 10, "Textures\\FEN2BMP\\BWN.bmp", false},
    {WesternFaceSlot + 11, "Textures\\FEN2BMP\\BWR.bmp", false},
    {WesternFaceSlot + 12, "Textures\\FEN2BMP\\BWC.bmp", false},
    {WesternFaceSlot + 13, "Textures\\FEN2BMP\\BWP.bmp", false},
    {HandSlot, "Textures\\Finger\\Finger.bmp", false},
};

}  // namespace

void LoadSceneTextures() {
  for (const SceneTexture& t : SceneTextures) {
    LoadTexture(t.path, t.slot, t.keepPixels);
  }
}

unsigned SlotTextureName(int slot) { return SlotTexture(slot); }

// The kind indexes within a face block; for example, kind 9 gives ChineseFaceSlot + 9
// (Rbishop.bmp) or WesternFaceSlot + 9 (BWB.bmp). Only kinds 0 to 13 land on a loaded slot.
int FaceSlot(int kind, bool chinese) { return (chinese ? ChineseFaceSlot : WesternFaceSlot) + kind; }
