// The game's start-up with and without a sound device: the lines at y 113, 131 and 149, the
// effects, the music started after the first frame, no box, and the device gone with the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/main_window.h"
#include "app/startup_text.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "app/window_fixture.h"
#include "platform/main_frame.h"

namespace {

const ScreenTextLine* Line(int x, int y) {
  for (const ScreenTextLine& line : StartupLines())
    if (line.x == x && line.y == y) return &line;
  return nullptr;
}

std::string TextAt(int x, int y) {
  const ScreenTextLine* line = Line(x, y);
  return line ? line->text : "<none>";
}

bool SoundBoxShown() {
  for (const RecordedBox& box : Boxes)
    if (box.title == "error" || box.text == "error open file") return true;
  return false;
}

void TriggerTestItem() {
  for (QAction* menu : MainWindow->menuBar()->actions())
    if (IsMenuText(menu, "Option") && menu->menu())
      for (QAction* a : menu->menu()->actions())
        if (IsMenuText(a, "Test")) return a->trigger();
  ADD_FAILURE() << "no Option/Test item";
}

// F2 answered Yes, and the New Game dialog's clock kept with OK.
void NewGameByF2() {
  BoxAnswer = true;
  NewGameDialogAnswer answer("OK");
  ClickKey(Qt::Key_F2);
  BoxAnswer = false;
}

// Each test starts the program on its own driver and closes the window at the end.
class StartupSoundTest : public ::testing::Test {
 protected:
  void Start(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    SoundOn = 1;
    EnsureApplication();
    Boxes.clear();
    ASSERT_TRUE(StartProgram());
  }
  void TearDown() override {
    DestroyMainWindow();
    EXPECT_FALSE(SoundDeviceOpen());
    EXPECT_EQ(MusicPlayer.TrackCount(), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundOn = 1;
  }
};

TEST_F(StartupSoundTest, WithADeviceTheEffectsLoadAndTheMusicStarts) {
  Start("dummy");
  EXPECT_EQ(TextAt(15, 113), "初始化音效");
  EXPECT_EQ(TextAt(280, 113), "音效初始化成功!");
  EXPECT_EQ(TextAt(25, 131), "开始装载音效文件");
  EXPECT_EQ(TextAt(280, 131).rfind("OK! Cost ", 0), 0u) << TextAt(280, 131);
  EXPECT_EQ(TextAt(15, 149), "初始化音乐,装载背景音乐文件");
  EXPECT_EQ(TextAt(280, 149).rfind("OK! Cost ", 0), 0u) << TextAt(280, 149);
  EXPECT_FALSE(SoundBoxShown());
  EXPECT_EQ(SoundOn, 1);
  for (int e = 0; e < SoundEffectCount; ++e) EXPECT_NE(EffectBuffer(SoundEffect(e)), nullptr) << SoundEffectFiles[e];
  ASSERT_EQ(MusicPlayer.TrackCount(), 1);
  EXPECT_EQ(MusicPlayer.Track(0).path, "Music\\eva.mid");
  EXPECT_EQ(MusicPlayer.Playing(), 1);
  EXPECT_TRUE(MusicPlayer.Audible());
}

TEST_F(StartupSoundTest, TheTestItemSwitchesSoundLikeSAndANewGameStartsTheMusicOnlyWithSoundOn) {
  Start("dummy");
  ASSERT_EQ(MusicPlayer.Playing(), 1);
  TriggerTestItem();
  EXPECT_EQ(SoundOn, 0);
  EXPECT_EQ(MusicPlayer.Playing(), 0);
  EXPECT_FALSE(MusicPlayer.Audible());

  NewGameByF2();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].title, "是否重新开始一盘棋");
  EXPECT_EQ(MusicPlayer.Playing(), 0) << "sound is off";

  TriggerTestItem();
  EXPECT_EQ(SoundOn, 1);
  EXPECT_EQ(MusicPlayer.Playing(), 1) << "resumed";
  MusicPlayer.StopMusic();
  NewGameByF2();
  EXPECT_EQ(Boxes.size(), 2u);
  EXPECT_EQ(MusicPlayer.Playing(), 1);
  EXPECT_TRUE(MusicPlayer.Audible());
}

TEST_F(StartupSoundTest, WithoutADeviceSoundAndMusicStayOffSilently) {
  Start("nonexistent");
  EXPECT_EQ(TextAt(280, 113), "音效初始化失败!");
  EXPECT_EQ(Line(25, 131), nullptr);
  // The time line at y 131 is written all the same.
  EXPECT_EQ(TextAt(280, 131).rfind("OK! Cost ", 0), 0u) << TextAt(280, 131);
  EXPECT_EQ(TextAt(15, 149), "初始化音乐,装载背景音乐文件");
  EXPECT_FALSE(SoundBoxShown());
  EXPECT_EQ(SoundOn, 0);
  for (int e = 0; e < SoundEffectCount; ++e) EXPECT_EQ(EffectBuffer(SoundEffect(e)), nullptr);
  EXPECT_EQ(MusicPlayer.TrackCount(), 1);
  EXPECT_EQ(MusicPlayer.Playing(), 0);
  EXPECT_FALSE(MusicPlayer.Audible());
}

TEST_F(StartupSoundTest, AMissingCheckSoundShowsItsBoxAndTheRestLoads) {
  EnsureApplication();  // makes the working folder current
  namespace fs = std::filesystem;
  fs::path check = "voc/Check.WAV", kept = "voc/Check.WAV.kept";
  fs::rename(check, kept);
  Start("dummy");
  fs::rename(kept, check);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].text, "error open file");
  EXPECT_EQ(Boxes[0].title, "voc\\Check.WAV");
  EXPECT_EQ(EffectBuffer(SoundEffect::Check), nullptr);
  EXPECT_NE(EffectBuffer(SoundEffect::Eat), nullptr);
  EXPECT_NE(EffectBuffer(SoundEffect::PonderHit), nullptr);
}

}  // namespace
