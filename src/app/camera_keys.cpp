#include "app/camera_keys.h"

#include "app/input_state.h"
#include "app/main_window.h"
#include "platform/virtual_keys.h"
#include "render/camera.h"
#include "render/scene.h"

void CameraTap(int modifier) {
  if (modifier == KeyShift)
    CameraPanToHover();
  else if (modifier == KeyControl)
    CameraAimAtHover();
  else
    return;
  ParkCursor();
  DrawFrame();
}

void RestoreStartView() {
  CreateCamera(StartEye);
  DrawFrame();
}
