#include "render/camera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

#include "common/trig_tables.h"

CameraState Camera;

void CreateCamera(Vec3 eye) {
  constexpr float yaw = -90.0f;
  constexpr float pitch = -45.0f;
  Camera.eye = eye;
  Camera.direction = {CosDeg(yaw) * CosDeg(pitch), SinDeg(pitch), SinDeg(yaw) * CosDeg(pitch)};
  Camera.fovy = 45.0f;
}

void ApplyCamera() {
  Vec3 centre = Camera.eye + Camera.direction;
  gluLookAt(Camera.eye.x, Camera.eye.y, Camera.eye.z, centre.x, centre.y, centre.z, 0, 1, 0);
}

void CameraHeightUp() {
  if (Camera.eye.y < 9.0f) Camera.eye.y += 0.1f;
}

void CameraHeightDown() {
  if (Camera.eye.y > 0.5f) Camera.eye.y -= 0.1f;
}

void CameraZoom(int delta) {
  Camera.fovy = std::clamp(Camera.fovy - float(delta) * 0.03f, MinFovy, MaxFovy);
}
