// The installed game on the display: started from a moved prefix, it fills the user's folder from
// the defaults installed beside it and writes nothing into the prefix.
#include <map>

#include "platform/install_fixture.h"

using namespace install_test;

namespace {

// Every file of a tree with its size and time, to see that a run wrote nothing there.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Snapshot(const fs::path& folder) {
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    files[fs::relative(entry.path(), folder).string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                                          entry.last_write_time()};
  return files;
}

}  // namespace

TEST_F(InstallTest, InstalledGameFillsTheUsersFolderFromItsOwnPrefix) {
  // Only the installed defaults hold this file, so finding it copied shows where they came from.
  WriteFile(Data() / "speedtest" / "99_installed_only.fen", "4k4/9/9/9/9/9/9/9/9/4K4 w\n");
  Relocate();
  const auto before = Snapshot(prefix_);

  const fs::path xdg = root_ / "xdg", home = root_ / "home", shot = root_ / "shot.png";
  fs::create_directories(home);
  CommandRun run = InEmptyFolder("env HOME=" + Quote(home.string()) + " XDG_DATA_HOME=" + Quote(xdg.string()) + " " +
                          Quote(Program("jadeboard").string()) + " --answer no --screenshot " + Quote(shot.string()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::exists(shot)) << run.output;

  const fs::path user = xdg / "jadeboard";
  EXPECT_EQ(ReadFile(user / "speedtest" / "99_installed_only.fen"), "4k4/9/9/9/9/9/9/9/9/4K4 w\n");
  for (const char* name : {"PosVal.txt", "Config.ini", "HowToThink.opt", "OpenBook.dat", "TimeManagement.txt",
                           "Textures/board2.bmp", "voc/Eat.WAV", "Music/eva.mid"})
    EXPECT_EQ(ReadFile(user / name), ReadFile(Data() / name)) << name;
  EXPECT_TRUE(Snapshot(prefix_) == before) << "the run wrote into the installed prefix";
}

// The translations come from the moved prefix too: in English, a box's text is English.
TEST_F(InstallTest, InstalledGameFindsItsTranslationsBesideItself) {
  Relocate();
  const fs::path xdg = root_ / "xdg", home = root_ / "home", shot = root_ / "shot.png";
  fs::create_directories(home);
  WriteFile(xdg / "jadeboard" / "Config.ini", "not a configuration\n");
  CommandRun run =
      InEmptyFolder("env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=en_GB.UTF-8 HOME=" + Quote(home.string()) +
                    " XDG_DATA_HOME=" + Quote(xdg.string()) + " " + Quote(Program("jadeboard").string()) +
                    " --answer no --screenshot " + Quote(shot.string()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("[Configuration file not loaded] The configuration file could not be loaded!"),
            std::string::npos)
      << run.output;
}

// With the prefix ~/.local the installed share/jadeboard is also the player's own folder: an install
// over a player's files keeps them, and the game starts there.
TEST_F(InstallTest, InstallIntoThePlayersOwnDataHomeKeepsThePlayersFiles) {
  const fs::path home = root_ / "home", local = home / ".local", user = local / "share" / "jadeboard";
  WriteFile(user / "OpenBook.dat", "the player's book");
  WriteFile(user / "HowToThink.opt", "the player's options");
  ASSERT_NO_FATAL_FAILURE(Install(local));
  EXPECT_EQ(ReadFile(user / "OpenBook.dat"), "the player's book");
  EXPECT_EQ(ReadFile(user / "HowToThink.opt"), "the player's options");

  const fs::path shot = root_ / "shot.png";
  CommandRun run = InEmptyFolder("env -u XDG_DATA_HOME HOME=" + Quote(home.string()) + " " +
                                 Quote(Program(local, "jadeboard").string()) + " --answer no --screenshot " +
                                 Quote(shot.string()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::exists(shot)) << run.output;
  EXPECT_EQ(ReadFile(user / "OpenBook.dat"), "the player's book");
  EXPECT_EQ(ReadFile(user / "PosVal.txt"), ReadFile(fs::path(JB_DATA) / "PosVal.txt"));
}
