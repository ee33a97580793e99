// The recent game files list: what the reader takes, what it refuses whole, and the list's
// order and length as files are opened and saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/recent_list.h"

namespace {

const std::string Header = std::string(RecentListHeader) + "\n";

TEST(RecentList, ReadsWhatItWritesAndRefusesADamagedTextWhole) {
  const std::vector<std::string> paths = {"/home/a/棋谱.pgn", "/tmp/b c.cnd", "C:\\games\\x.fen"};
  EXPECT_EQ(ParseRecentList(FormatRecentList(paths)), paths);
  EXPECT_EQ(ParseRecentList(Header + "/a.cnd\r\n/b.cnd"), (std::vector<std::string>{"/a.cnd", "/b.cnd"}))
      << "CR LF and a missing last newline are fine";

  const struct {
    const char* name;
    std::string text;
  } damaged[] = {
      {"empty", ""},
      {"no header", "/a.cnd\n"},
      {"other header", "JadeboardRecentGames 2\n/a.cnd\n"},
      {"empty line", Header + "/a.cnd\n\n/b.cnd\n"},
      {"control byte", Header + "/a\x01.cnd\n"},
      {"NUL", Header + std::string("/a\0.cnd\n", 8)},
      {"bad UTF-8", Header + "/a\xC3.cnd\n"},
      {"overlong UTF-8", Header + "/a\xC0\xAF.cnd\n"},
      {"surrogate", Header + "/a\xED\xA0\x80.cnd\n"},
      {"truncated UTF-8 at the end", Header + "/a\xE6\xA3"},
      {"path too long", Header + std::string(RecentPathLimit + 1, 'a') + "\n"},
      {"twice the same", Header + "/a.cnd\n/a.cnd\n"},
      {"too many", [] {
         std::string text = Header;
         for (size_t i = 0; i <= RecentListSize; ++i) text += "/g" + std::to_string(i) + ".cnd\n";
         return text;
       }()},
  };
  for (const auto& d : damaged) EXPECT_TRUE(ParseRecentList(d.text).empty()) << d.name;
  EXPECT_EQ(ParseRecentList(Header + std::string(RecentPathLimit, 'a')).size(), 1u) << "the longest path";
}

TEST(RecentList, TheNewestComesFirstOnceAndTheOldestFallsOff) {
  std::vector<std::string> paths;
  for (size_t i = 0; i < RecentListSize + 2; ++i) PushRecent(paths, "/g" + std::to_string(i));
  ASSERT_EQ(paths.size(), RecentListSize);
  EXPECT_EQ(paths.front(), "/g" + std::to_string(RecentListSize + 1));
  EXPECT_EQ(paths.back(), "/g2");
  PushRecent(paths, "/g5");
  EXPECT_EQ(paths.front(), "/g5");
  EXPECT_EQ(paths.size(), RecentListSize) << "a path already listed moves up, not in twice";
  const std::vector<std::string> before = paths;
  PushRecent(paths, "");
  PushRecent(paths, "/bad\n/path");
  EXPECT_EQ(paths, before) << "a path the file could not hold is not added";
}

}  // namespace
