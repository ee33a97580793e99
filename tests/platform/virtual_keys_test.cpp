// Qt's key codes become the virtual keys the commands and KeyDown use.
#include <gtest/gtest.h>

#include <Qt>

#include "platform/virtual_keys.h"

TEST(VirtualKeys, QtKeysMapToTheirVirtualKeys) {
  struct Case {
    int qtKey;
    int virtualKey;
  };
  const Case cases[] = {
      {Qt::Key_A, 'A'},           {Qt::Key_Z, 'Z'},        {Qt::Key_0, '0'},          {Qt::Key_9, '9'},
      {Qt::Key_F1, KeyF1},        {Qt::Key_F4, 0x73},      {Qt::Key_F12, KeyF12},     {Qt::Key_Escape, KeyEscape},
      {Qt::Key_Shift, KeyShift},  {Qt::Key_Control, KeyControl}, {Qt::Key_Tab, KeyTab}, {Qt::Key_Backtab, KeyTab},
      {Qt::Key_Up, KeyUp},        {Qt::Key_Down, KeyDownArrow},  {Qt::Key_Left, KeyLeft}, {Qt::Key_Right, KeyRight},
      {Qt::Key_Delete, KeyDelete}, {Qt::Key_Return, KeyReturn},  {Qt::Key_Enter, KeyReturn},
      // SHIFT+digit arrives as the shifted symbol; the key is still the digit.
      {Qt::Key_ParenRight, '0'},  {Qt::Key_Exclam, '1'},   {Qt::Key_At, '2'},         {Qt::Key_ParenLeft, '9'},
      {Qt::Key_Question, KeySlash}, {Qt::Key_Slash, KeySlash},
      {Qt::Key_F13, 0},           {Qt::Key_unknown, 0},    {Qt::Key_VolumeUp, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromQt(c.qtKey), c.virtualKey) << std::hex << c.qtKey;
}

// Where the keyboard tells the key's place, the digit row gives its digits on every layout;
// other keys keep the symbol they type.
TEST(VirtualKeys, TheDigitRowGivesItsDigitsWhateverTheLayoutPrints) {
  struct Case {
    const char* what;
    int qtKey;
    unsigned keycode;
    int virtualKey;
  };
  const Case cases[] = {
      {"French 1 unshifted", Qt::Key_Ampersand, 10, '1'},
      {"French 2 unshifted", Qt::Key_Eacute, 11, '2'},
      {"French 3 unshifted", Qt::Key_QuoteDbl, 12, '3'},
      {"French 0 unshifted", Qt::Key_Agrave, 19, '0'},
      {"French 7 shifted", Qt::Key_7, 16, '7'},
      {"US 7 shifted", Qt::Key_Ampersand, 16, '7'},
      {"US 1 shifted", Qt::Key_Exclam, 10, '1'},
      {"German 0 shifted", Qt::Key_Equal, 19, '0'},
      {"French A (US Q place)", Qt::Key_A, 24, 'A'},
      {"keypad 1", Qt::Key_1, 87, '1'},
      {"F5", Qt::Key_F5, 71, KeyF5},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromQt(c.qtKey, c.keycode), c.virtualKey) << c.what;
}
