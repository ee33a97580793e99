#pragma once
// One frame's 3D part, the projection, and picking the board point under the mouse.
#include <cstdint>

#include "render/board_geometry.h"
#include "rules/position.h"

struct SceneContent {
  const BoardArrays* board = nullptr;  // the displayed position
  bool selected = false;
  Square selectedSquare = 0;
  uint32_t lastMove = 0;  // the game record's last move; 0 draws no arrow
  uint32_t hintMove = 0;  // a suggested move for the player, drawn in its own colour; 0 draws none
};

// Viewport (0, 0, W - 40, H), the projection of Perspective, model-view = camera.
void ApplySceneView();
// Camera, light, axes, board, pieces, selection marker, hover state, hand, last-move arrow.
void DrawScene(const SceneContent& content);

// The point of the board plane under a point of the view, in client pixels (y down).
// Uses the matrices of ApplySceneView.
Vec3 ScreenToBoard(int mouseX, int mouseY);
// The client pixel (y down) where a world point is drawn; false when it is behind the eye.
bool ProjectToWindow(Vec3 point, float& x, float& y);

// The centre of the 3D view in client pixels, where the cursor is parked by the camera moves.
void ViewCentre(int& x, int& y);
// SHIFT: move the eye so the hovered point comes to the view centre, keeping height and direction.
void CameraPanToHover();
// CTRL: turn the camera toward the hovered point.
void CameraAimAtHover();

// The selection marker: bright yellow in a dark outline reads on red ink, black ink and the wood alike.
constexpr float SelectionColour[3] = {1, 1, 0};
constexpr float SelectionOutline[3] = {0.08f, 0.05f, 0.0f};
constexpr float SelectionSize = 0.3f;
