/*
 * Draws a frame's 3D view and maps between window pixels and the board plane y = 0. ApplySceneView
 * sets the viewport to the window minus the overlay strip and loads the projection and the camera.
 * DrawScene calls it first, then draws the scene and updates the shared hover state from MouseX
 * and MouseY. ScreenToBoard and ProjectToWindow read the current GL matrices, so they are correct
 * only after ApplySceneView for the same camera. For that reason, the camera moves reapply it both
 * before and after changing Camera.
 */
#include "render/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "render/board_drawing.h"
#include "render/camera.h"
#include "render/render_state.h"
#include "render/view_state.h"

namespace {

// Both sizes are clamped to at least 1, so the aspect ratio never divides by zero and a window
// narrower than the strip still gets a valid viewport.
int ViewWidth() { return WindowWidth - OverlayStripWidth > 1 ? WindowWidth - OverlayStripWidth : 1; }
int ViewHeight() { return WindowHeight > 1 ? WindowHeight : 1; }

struct ViewMatrices {
  GLdouble modelView[16];
  GLdouble projection[16];
  GLint viewport[4];
};

// The viewport is rebuilt from ViewWidth and ViewHeight rather than read back from GL, matching
// what ApplySceneView set.
ViewMatrices ReadViewMatrices() {
  ViewMatrices m;
  glGetDoublev(GL_MODELVIEW_MATRIX, m.modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, m.projection);
  m.viewport[0] = 0;
  m.viewport[1] = 0;
  m.viewport[2] = ViewWidth();
  m.viewport[3] = ViewHeight();
  return m;
}

// A board point far enough away to be off the board, for rays that never meet the plane.
constexpr float FarAway = 1e6f;

}  // namespace

void ApplySceneView() {
  int w = ViewWidth();
  int h = ViewHeight();
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  double aspect = double(w) / double(h);
  // The orthographic box is 8 units tall and 8 × aspect wide; for example, a 760×600 view spans x
  // from about -5.07 to 5.07.
  if (Perspective)
    gluPerspective(Camera.fovy, aspect, 0.04, 800);
  else
    glOrtho(-4 * aspect, 4 * aspect, -4, 4, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  ApplyCamera();
}

void DrawScene(const SceneContent& content) {
  ApplySceneView();
  PlaceLight();
  glEnable(GL_DEPTH_TEST);
  DrawAxes(5, 4, 5, 0.18f);
  glEnable(GL_TEXTURE_2D);
  DrawBoard();
  if (content.board) DrawPieces(content.board->PieceSquare, ChineseFaces);
  if (content.selected && content.board)
    DrawSelectionMarker(SquareToBoardPoint(content.selectedSquare), SelectionColour, SelectionOutline,
                        SelectionSize, 0.242f);
  // Recomputed every frame after the camera is applied, so the picked square follows camera moves
  // even while the mouse is still. HoverSquare keeps its last value when the pointer leaves the
  // board.
  HoverPoint = ScreenToBoard(MouseX, MouseY);
  BoardPick pick = BoardPointToSquare(HoverPoint);
  HoverValid = pick.onBoard;
  if (pick.onBoard) HoverSquare = pick.square;
  // A Board value below NoPiece counts as a piece under the hand.
  bool overPiece = content.board && HoverValid && content.board->Board[HoverSquare] < NoPiece;
  DrawHand(HoverPoint, 0.18f, overPiece ? 0.118f : 0.0f);
  // Texturing goes off so each arrow takes the flat colour set just before it: green for the last
  // move, blue for the hint.
  glDisable(GL_TEXTURE_2D);
  glColor3f(0, 1, 0);
  if (content.lastMove) DrawMoveArrow(content.lastMove);
  if (content.hintMove) {
    glColor3f(0.2f, 0.5f, 1.0f);
    DrawMoveArrow(content.hintMove);
  }
}

Vec3 ScreenToBoard(int mouseX, int mouseY) {
  ViewMatrices m = ReadViewMatrices();
  GLdouble nx = 0, ny = 0, nz = 0;
  // GL counts rows from the bottom, hence the flip; window depth 0 gives the point on the near
  // plane. On failure, the far-away point is returned.
  if (!gluUnProject(mouseX, ViewHeight() - mouseY - 1, 0.0, m.modelView, m.projection, m.viewport, &nx, &ny,
                    &nz))
    return {FarAway, 0, FarAway};
  Vec3 nearPoint{float(nx), float(ny), float(nz)};
  // Perspective casts a ray from the eye through the near point, scaled to reach y = 0; for
  // example, eye.y = 10 and d.y = -0.5 give t = 20.
  if (Perspective) {
    Vec3 d = Normalised(nearPoint - Camera.eye);
    if (std::fabs(d.y) < 1e-6f) return {FarAway, 0, FarAway};
    float t = std::fabs(Camera.eye.y / d.y);
    return Camera.eye + d * t;
  }
  // Orthographic rays are parallel to Camera.direction, so the near-plane point slides along it to
  // y = 0. A horizontal direction meets no plane.
  if (std::fabs(Camera.direction.y) < 1e-6f) return {FarAway, 0, FarAway};
  float t = -(nearPoint.y / Camera.direction.y);
  return nearPoint + Camera.direction * t;
}

bool ProjectToWindow(Vec3 point, float& x, float& y) {
  ViewMatrices m = ReadViewMatrices();
  GLdouble wx = 0, wy = 0, wz = 0;
  if (!gluProject(point.x, point.y, point.z, m.modelView, m.projection, m.viewport, &wx, &wy, &wz)) return false;
  // Depth outside 0..1 lies beyond the near or far plane and is rejected. The y value is flipped
  // back to y-down client pixels.
  if (wz < 0 || wz > 1) return false;
  x = float(wx);
  y = float(ViewHeight() - 1 - wy);
  return true;
}

void ViewCentre(int& x, int& y) {
  // The centre ignores the strip; for example, an 800×600 window with a 40-pixel strip gives (380,
  // 299).
  x = (WindowWidth - OverlayStripWidth) / 2;
  y = WindowHeight / 2 - 1;
}

void CameraPanToHover() {
  ApplySceneView();
  int cx = 0, cy = 0;
  ViewCentre(cx, cy);
  Vec3 centre = ScreenToBoard(cx, cy);
  Vec3 u = Normalised(Camera.direction);
  if (std::fabs(u.y) < 1e-6f) return;
  // The eye moves back from HoverPoint along the view direction by its current distance to the
  // centre point. Both points lie on y = 0, so the eye's height is unchanged.
  Camera.eye = HoverPoint - u * std::fabs((Camera.eye.y - centre.y) / u.y);
  ApplySceneView();
}

void CameraAimAtHover() {
  Vec3 direction = HoverPoint - Camera.eye;
  // Straight up or down leaves the look-at frame undefined; keep the old direction then.
  if (std::hypot(direction.x, direction.z) < 1e-4f * std::fabs(direction.y) || Length(direction) == 0) return;
  Camera.direction = direction;
  ApplySceneView();
}
