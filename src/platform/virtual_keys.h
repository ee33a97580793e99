#pragma once
// Virtual-key codes: the index of KeyDown and of the key commands, the same on every keyboard layout.
#include <cstdint>

enum VirtualKey : uint8_t {
  KeyBackspace = 0x08,
  KeyTab = 0x09,
  KeyReturn = 0x0D,
  KeyShift = 0x10,
  KeyControl = 0x11,
  KeyMenu = 0x12,  // ALT
  KeyPause = 0x13,
  KeyCapsLock = 0x14,
  KeyEscape = 0x1B,
  KeySpace = 0x20,
  KeyPageUp = 0x21,
  KeyPageDown = 0x22,
  KeyEnd = 0x23,
  KeyHome = 0x24,
  KeyLeft = 0x25,
  KeyUp = 0x26,
  KeyRight = 0x27,
  KeyDownArrow = 0x28,
  KeyInsert = 0x2D,
  KeyDelete = 0x2E,
  Key0 = 0x30,  // '0'..'9' and 'A'..'Z' are their own codes
  KeyA = 0x41,
  KeyF1 = 0x70,
  KeyF2, KeyF3, KeyF4, KeyF5, KeyF6, KeyF7, KeyF8, KeyF9, KeyF10, KeyF11,
  KeyF12 = 0x7B,
  KeySlash = 0xBF,  // the '/' and '?' key
};

// The virtual key of a Qt key code, 0 for keys the program does not know. Shifted digits and
// '?' map back to their key, so SHIFT+1 is key '1' with SHIFT held, whatever the layout prints.
// xkbKeycode, when known (X11 and Wayland keyboards, 0 otherwise), places the key: the main
// digit row gives its digit on every layout, also where the row types other signs unshifted
// (a French keyboard types &, é, " ... and the digits only with SHIFT).
int VirtualKeyFromQt(int qtKey, unsigned xkbKeycode = 0);
