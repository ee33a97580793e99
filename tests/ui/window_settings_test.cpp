// The window's settings file: read leniently, written so that it reads back the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <fstream>

#include "ui/window_settings.h"

namespace fs = std::filesystem;

// The defaults are labView false, panelShown true, welcomeShown false and searchThreads 0. Keys
// and values are trimmed of spaces and CR. 1, yes and on read as set, and 0 and no as clear. Lines
// starting with # or ; and [section] lines are skipped, and a line that lacks a key, a value or
// '=' changes nothing.
TEST(WindowSettings, TextIsReadLinePerLineAndWhatCannotBeReadKeepsItsDefault) {
  struct Case {
    const char* name;
    std::string text;
    bool labView, panelShown, welcomeShown;
    // 0 means no thread count was chosen. Only whole numbers from 1 to 64 are taken, so 0, 65, -2,
    // 4x, an empty value and an eleven-digit number all leave it at 0, while 1 followed by 64 ends
    // at 64.
    int threads = 0;
  };
  const Case cases[] = {
      {"empty", "", false, true, false},
      {"all set", "View=lab\nPanel=0\nWelcome=1\n", true, false, true},
      {"spaces, CRLF and words", "  View = lab \r\nPanel= no\r\nWelcome =yes\r\n", true, false, true},
      {"player view", "View=player\nPanel=true\n", false, true, false},
      {"comments and sections", "# View=lab\n; Panel=0\n[Window]\nWelcome=on\n", false, true, true},
      {"unknown keys and values", "View=sideways\nPanel=maybe\nWelcome=2\nColour=red\n", false, true, false},
      {"broken lines", "View\n=lab\nPanel=\n==\nWelcome=1", false, true, true},
      {"the last of a key wins", "View=lab\nView=player\nPanel=0\nPanel=1\n", false, true, false},
      {"binary", std::string("\0\xff\xfeView=lab\0\n\x80Panel=0", 22), false, true, false},
      {"no line end", "View=lab", true, true, false},
      {"threads", "Threads=3\n", false, true, false, 3},
      {"threads at the limits", "Threads=1\nThreads = 64 \n", false, true, false, 64},
      {"threads out of range or not a number",
       "Threads=0\nThreads=65\nThreads=-2\nThreads=4x\nThreads=\nThreads=99999999999\n", false, true, false, 0},
  };
  for (const Case& c : cases) {
    const WindowSettings s = ParseWindowSettings(c.text);
    EXPECT_EQ(s.labView, c.labView) << c.name;
    EXPECT_EQ(s.panelShown, c.panelShown) << c.name;
    EXPECT_EQ(s.welcomeShown, c.welcomeShown) << c.name;
    EXPECT_EQ(s.searchThreads, c.threads) << c.name;
  }
}

// The language chosen in the View menu; anything else leaves the system's language.
TEST(WindowSettings, TheChosenLanguageIsReadAndWrittenOnlyWhenKnown) {
  // Only en and zh_CN, in exact case, are kept. An unknown value such as de that follows en leaves
  // en in place rather than clearing it, and each kept value must survive a write and a reread.
  const struct {
    const char* text;
    const char* language;
  } cases[] = {{"Language=en\n", "en"},       {"Language = zh_CN\r\n", "zh_CN"}, {"Language=fr\n", ""},
               {"Language=\n", ""},           {"Language=EN\n", ""},            {"View=lab\n", ""},
               {"Language=en\nLanguage=de\n", "en"}};
  for (const auto& c : cases) {
    const WindowSettings s = ParseWindowSettings(c.text);
    EXPECT_EQ(s.language, c.language) << c.text;
    EXPECT_EQ(ParseWindowSettings(WindowSettingsText(s)).language, c.language) << c.text;
  }
  EXPECT_EQ(WindowSettingsText(WindowSettings{}).find("Language"), std::string::npos);
}

// Not chosen: all cores but one, at least one; chosen: that many, and it reads back.
TEST(WindowSettings, SearchThreadsDefaultToAllCoresButOne) {
  const int cores = int(std::thread::hardware_concurrency());
  // With 8 cores the default is 7. With one core, or when hardware_concurrency reports 0, cores -
  // 1 is at most 0 and the clamp lifts it to 1.
  const int expected = std::clamp(cores - 1, 1, MaxWindowSearchThreads);
  EXPECT_EQ(WindowSearchThreads(WindowSettings{}), expected);
  // A thread count that was never chosen is left out of the written text, so it is still unchosen
  // when read back.
  EXPECT_EQ(WindowSettingsText(WindowSettings{}).find("Threads"), std::string::npos);
  WindowSettings chosen;
  chosen.searchThreads = 5;
  EXPECT_EQ(WindowSearchThreads(chosen), 5);
  EXPECT_EQ(ParseWindowSettings(WindowSettingsText(chosen)).searchThreads, 5);
}

TEST(WindowSettings, SavedSettingsLoadBackAndAMissingFileGivesTheDefaults) {
  char pattern[] = "/tmp/jadeboard-settings-XXXXXX";
  // mkdtemp replaces the XXXXXX in pattern in place, giving a fresh folder for the file.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path folder = pattern;
  const std::string path = (folder / "Window.ini").string();

  // The file does not exist yet, so loading it must give the defaults.
  const WindowSettings missing = LoadWindowSettings(path);
  EXPECT_FALSE(missing.labView);
  EXPECT_TRUE(missing.panelShown);
  EXPECT_FALSE(missing.welcomeShown);

  // bits runs through all eight combinations of the three flags, each saved over the same file and
  // loaded back.
  for (int bits = 0; bits < 8; ++bits) {
    WindowSettings s;
    s.labView = bits & 1;
    s.panelShown = bits & 2;
    s.welcomeShown = bits & 4;
    ASSERT_TRUE(SaveWindowSettings(path, s));
    const WindowSettings back = LoadWindowSettings(path);
    EXPECT_EQ(back.labView, s.labView) << bits;
    EXPECT_EQ(back.panelShown, s.panelShown) << bits;
    EXPECT_EQ(back.welcomeShown, s.welcomeShown) << bits;
  }
  // Nothing is left beside the file.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

  // A folder that cannot be written says so and leaves the file as it was.
  const std::string before = [&] {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // Saving into a folder that does not exist must fail, and the earlier file, already read into
  // before, must be left unchanged.
  EXPECT_FALSE(SaveWindowSettings((folder / "no-such-folder" / "Window.ini").string(), WindowSettings{}));
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
  fs::remove_all(folder);
}
