// Window.ini reader.
#include <cstdint>
#include <string_view>

#include "ui/window_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const WindowSettings s = ParseWindowSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  // What is written back reads back the same.
  const WindowSettings again = ParseWindowSettings(WindowSettingsText(s));
  if (again.labView != s.labView || again.panelShown != s.panelShown || again.welcomeShown != s.welcomeShown)
    __builtin_trap();
  return 0;
}
