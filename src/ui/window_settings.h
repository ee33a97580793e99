#pragma once
// The window's own settings, kept in the data folder as "Window.ini" (key=value lines): which
// view the window shows, whether the side panel is open, whether the welcome has been shown,
// the language the player chose and how many threads the built-in engine searches with.
#include <string>
#include <string_view>

inline constexpr const char* WindowSettingsFile = "Window.ini";

struct WindowSettings {
  bool labView = false;  // the engine lab's figures over the board; otherwise the player's view
  bool panelShown = true;
  bool welcomeShown = false;
  std::string language;  // "zh_CN" or "en"; empty: the system's language
  int searchThreads = 0;  // 1..64; 0: not chosen, all cores but one
};
inline constexpr int MaxWindowSearchThreads = 64;

// The threads the window's engine searches with: the chosen count, else all cores but one.
int WindowSearchThreads(const WindowSettings& settings);

// Lenient: a broken line, an unknown key or a value out of place leaves that setting at its
// default, so a damaged file never stops the window.
WindowSettings ParseWindowSettings(std::string_view text);
std::string WindowSettingsText(const WindowSettings& settings);
// A missing or unreadable file gives the defaults.
WindowSettings LoadWindowSettings(const std::string& path);
// Written beside the file first and then moved over it, so a crash leaves the old one whole.
bool SaveWindowSettings(const std::string& path, const WindowSettings& settings);
