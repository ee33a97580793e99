#include "app/input_state.h"

#include "app/main_window.h"
#include "platform/desktop.h"
#include "platform/gl_surface.h"
#include "platform/main_frame.h"
#include "platform/virtual_keys.h"

uint8_t KeyDown[256];

namespace {

// The modifier pressed while no other key was held, until another key goes down; 0 when none.
int LoneModifier = 0;

bool AnyKeyHeldBut(int key) {
  for (int k = 0; k < 256; ++k)
    if (k != key && KeyDown[k]) return true;
  return false;
}

}  // namespace

bool Held(int key) { return KeyDown[key & 0xFF] != 0; }

void NoteKeyDown(int key) {
  key &= 0xFF;
  const bool modifier = key == KeyShift || key == KeyControl;
  // The keyboard repeats a held key: a repeat is the same press, not another key.
  if (modifier && !KeyDown[key]) LoneModifier = AnyKeyHeldBut(key) ? 0 : key;
  else if (key != LoneModifier) LoneModifier = 0;
  KeyDown[key] = 1;
}

int NoteKeyUp(int key) {
  key &= 0xFF;
  KeyDown[key] = 0;
  if (key != LoneModifier) return 0;
  LoneModifier = 0;
  return key;
}

void NoteModifiers(bool shift, bool control) {
  KeyDown[KeyShift] = shift ? 1 : 0;
  KeyDown[KeyControl] = control ? 1 : 0;
}

void ReadHeldKeysAfresh(bool shift, bool control) {
  for (uint8_t& k : KeyDown) k = 0;
  NoteModifiers(shift, control);
  LoneModifier = 0;
}

void BackToBoard() {
  if (!MainWindow) return;
  MainWindow->activateWindow();
  MainWindow->Surface()->requestActivate();
}

void ParkCursor() { SetCursorScreenPos(CursorCentreX, CursorCentreY); }
