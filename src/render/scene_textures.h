#pragma once
// The texture files of the scene and the slots they are loaded into.

constexpr int CheckImageSlot = 104;   // kept pixel copy, drawn by the overlays
constexpr int BoardSlot = 342;
constexpr int ChineseFaceSlot = 400;  // + PieceKind
constexpr int WesternFaceSlot = 414;  // + PieceKind
constexpr int HandSlot = 428;

// Loads every scene texture in its fixed order. A file that fails leaves its slot at 0,
// which draws untextured; the decoders report the failure themselves.
void LoadSceneTextures();

// The texture name bound for a slot; 0 (untextured) when nothing was ever loaded into it.
unsigned SlotTextureName(int slot);
int FaceSlot(int kind, bool chinese);
