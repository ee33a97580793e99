// The working folder: defaults copied in when missing, the user's files kept, the defaults untouched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data_folder.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes. A missing file gives an empty string, because nothing is copied
// from a stream that failed to open.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Parent folders are made first, so nested default paths such as Textures/FEN2BMP can be written
// in one call.
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the Xs in place, so afterwards pattern holds the name of the folder it
    // created.
    char pattern[] = "/tmp/jadeboard-data-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    defaults_ = root_ / "defaults";
    Write(defaults_ / "Config.ini", "defaults config");
    Write(defaults_ / "PosVal.txt", "defaults script");
    Write(defaults_ / "Textures" / "FEN2BMP" / "BWK.bmp", "king");
    // PrepareDataFolder changes the current folder. TearDown restores the saved one before
    // removing root_, so later tests do not run inside a deleted folder.
    start_ = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(start_);
    fs::remove_all(root_);
  }

  fs::path root_, defaults_, start_;
};

}  // namespace

TEST_F(DataFolderTest, CopiesEveryMissingFileAndEntersTheFolder) {
  // Neither this folder nor any of its parents exists yet; PrepareDataFolder must create the whole
  // chain.
  fs::path user = root_ / "home" / ".local" / "share" / "jadeboard";
  std::string error;
  ASSERT_TRUE(PrepareDataFolder(user.string(), defaults_.string(), error)) << error;
  EXPECT_EQ(Read(user / "Config.ini"), "defaults config");
  EXPECT_EQ(Read(user / "Textures" / "FEN2BMP" / "BWK.bmp"), "king");
  // The check compares against the canonical form of user, so it holds whichever spelling of the
  // path current_path returns.
  EXPECT_EQ(fs::current_path(), fs::canonical(user));
  // Data files are then opened by their bare names.
  EXPECT_EQ(Read("PosVal.txt"), "defaults script");
}

// Files already in the user folder keep their content even where a default has the same name. Only
// absent ones, such as PosVal.txt, are copied, and the defaults are left unwritten.
TEST_F(DataFolderTest, NeverReplacesTheUsersFiles) {
  fs::path user = root_ / "user";
  Write(user / "Config.ini", "mine");
  Write(user / "Textures" / "board2.bmp", "my board");
  std::string error;
  ASSERT_TRUE(PrepareDataFolder(user.string(), defaults_.string(), error)) << error;
  EXPECT_EQ(Read(user / "Config.ini"), "mine");
  EXPECT_EQ(Read(user / "Textures" / "board2.bmp"), "my board");
  EXPECT_EQ(Read(user / "PosVal.txt"), "defaults script");
  EXPECT_EQ(Read(defaults_ / "Config.ini"), "defaults config");
}

TEST_F(DataFolderTest, RefusesAFolderInsideTheDefaults) {
  // The defaults folder itself, an existing subfolder and a not-yet-existing subfolder are all
  // refused. Each error must mention "inside".
  for (fs::path inside : {defaults_, defaults_ / "Textures", defaults_ / "new"}) {
    std::string error;
    EXPECT_FALSE(PrepareDataFolder(inside.string(), defaults_.string(), error)) << inside;
    EXPECT_NE(error.find("inside"), std::string::npos) << error;
  }
  // The refusal comes before anything is created, so the refused subfolder never appears.
  EXPECT_FALSE(fs::exists(defaults_ / "new"));
}

TEST_F(DataFolderTest, ReportsAFolderThatCannotBeMade) {
  // A regular file stands where a parent folder would have to be, so the subfolder cannot be made.
  Write(root_ / "plain-file", "x");
  std::string error;
  EXPECT_FALSE(PrepareDataFolder((root_ / "plain-file" / "sub").string(), defaults_.string(), error));
  EXPECT_FALSE(error.empty());
  // An empty folder name is refused as well.
  EXPECT_FALSE(PrepareDataFolder("", defaults_.string(), error));
}

TEST_F(DataFolderTest, DefaultFolderFollowsXdgDataHomeThenHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  // The values are copied now, because later setenv and unsetenv calls may overwrite the strings
  // that getenv returned.
  std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(DefaultDataFolder(), "/data/xdg/jadeboard");
  // A relative XDG_DATA_HOME is ignored, and the folder falls back to HOME plus .local/share.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(DefaultDataFolder(), "/home/player/.local/share/jadeboard");
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  // With neither variable set, the result is empty.
  EXPECT_EQ(DefaultDataFolder(), "");
  // Only variables that were set before are restored; ones that were unset stay removed.
  if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  if (savedHome) setenv("HOME", home.c_str(), 1);
}
