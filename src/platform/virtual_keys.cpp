#include "platform/virtual_keys.h"

#include <Qt>

namespace {

// The main digit row of an xkb keyboard: key codes 10 to 18 are 1 to 9, 19 is 0.
constexpr unsigned DigitRowFirst = 10;
constexpr unsigned DigitRowLast = 19;

}  // namespace

int VirtualKeyFromQt(int qtKey, unsigned xkbKeycode) {
  if (xkbKeycode >= DigitRowFirst && xkbKeycode <= DigitRowLast)
    return xkbKeycode == DigitRowLast ? Key0 : Key0 + 1 + int(xkbKeycode - DigitRowFirst);
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return KeyA + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return Key0 + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return KeyF1 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace: return KeyBackspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return KeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyReturn;
    case Qt::Key_Shift: return KeyShift;
    case Qt::Key_Control: return KeyControl;
    case Qt::Key_Alt: return KeyMenu;
    case Qt::Key_Pause: return KeyPause;
    case Qt::Key_CapsLock: return KeyCapsLock;
    case Qt::Key_Escape: return KeyEscape;
    case Qt::Key_Space: return KeySpace;
    case Qt::Key_PageUp: return KeyPageUp;
    case Qt::Key_PageDown: return KeyPageDown;
    case Qt::Key_End: return KeyEnd;
    case Qt::Key_Home: return KeyHome;
    case Qt::Key_Left: return KeyLeft;
    case Qt::Key_Up: return KeyUp;
    case Qt::Key_Right: return KeyRight;
    case Qt::Key_Down: return KeyDownArrow;
    case Qt::Key_Insert: return KeyInsert;
    case Qt::Key_Delete: return KeyDelete;
    case Qt::Key_Slash:
    case Qt::Key_Question: return KeySlash;
    // The shifted digits of a US keyboard.
    case Qt::Key_ParenRight: return Key0;
    case Qt::Key_Exclam: return Key0 + 1;
    case Qt::Key_At: return Key0 + 2;
    case Qt::Key_NumberSign: return Key0 + 3;
    case Qt::Key_Dollar: return Key0 + 4;
    case Qt::Key_Percent: return Key0 + 5;
    case Qt::Key_AsciiCircum: return Key0 + 6;
    case Qt::Key_Ampersand: return Key0 + 7;
    case Qt::Key_Asterisk: return Key0 + 8;
    case Qt::Key_ParenLeft: return Key0 + 9;
    default: return 0;
  }
}
