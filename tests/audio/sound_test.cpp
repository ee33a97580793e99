// Effects and music on the mixer, driven as the game drives them: the device on SDL's dummy driver
// (or a driver that does not exist), the effects read from a copy of the data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/music.h"
#include "audio/sound.h"
#include "common/messages.h"

namespace fs = std::filesystem;

namespace {

struct Box {
  std::string text, title;
};

constexpr SoundEffect AllEffects[] = {SoundEffect::MoveHint, SoundEffect::Check,  SoundEffect::Eat,
                                      SoundEffect::SelectHint, SoundEffect::Ready, SoundEffect::YesSir,
                                      SoundEffect::PonderHit};

// Runs in a private copy of data/voc and data/Music, as the game runs in its working folder.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousHandler_ = SetMessageHandler([this](std::string_view text, std::string_view title, MessageIcon, bool) {
      boxes.push_back({std::string(text), std::string(title)});
      return false;
    });
    folder_ = fs::temp_directory_path() / ("jb_sound_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy(fs::path(JB_DATA) / "voc", folder_ / "voc");
    fs::copy(fs::path(JB_DATA) / "Music", folder_ / "Music");
    previousDir_ = fs::current_path();
    fs::current_path(folder_);
    SoundOn = 1;
  }

  void TearDown() override {
    ReleaseSound();
    SoundOn = 1;
    fs::current_path(previousDir_);
    fs::remove_all(folder_);
    SetMessageHandler(previousHandler_);
  }

  static bool Open(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    return InitSound();
  }

  static bool WaitUntilQuiet(SoundEffect effect) {
    for (int i = 0; i < 300 && EffectPlaying(effect); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !EffectPlaying(effect);
  }

  void Replace(const char* file, const std::vector<char>& bytes) {
    std::ofstream out(folder_ / "voc" / file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }

  std::vector<Box> boxes;

 private:
  MessageHandler previousHandler_;
  fs::path folder_, previousDir_;
};

TEST_F(SoundTest, WithoutADeviceSoundAndMusicAreOffAndNothingShowsABox) {
  EXPECT_FALSE(Open("nonexistent"));
  EXPECT_EQ(SoundOn, 0);
  EXPECT_FALSE(SoundDeviceOpen());
  LoadSoundEffects();
  for (SoundEffect e : AllEffects) EXPECT_EQ(EffectBuffer(e), nullptr);
  MusicPlayer.AddTrack("Music\\eva.mid");
  EXPECT_EQ(MusicPlayer.TrackCount(), 1);  // counted, though it could not open
  EXPECT_EQ(MusicPlayer.Track(0).music, nullptr);
  // The S key still switches sound on, but there is nothing to hear.
  ToggleSoundAndMusic();
  EXPECT_EQ(SoundOn, 1);
  PlayEffect(SoundEffect::Eat);
  PlayGameSound(MoveSound::Check);
  EXPECT_EQ(EffectStarts(SoundEffect::Eat), 0);
  EXPECT_FALSE(MusicPlayer.Audible());
  ToggleSoundAndMusic();
  EXPECT_EQ(SoundOn, 0);
  EXPECT_TRUE(boxes.empty()) << boxes[0].text;
}

TEST_F(SoundTest, TheSevenEffectsLoadAndEachGameSoundPlaysItsOwn) {
  ASSERT_TRUE(Open("dummy"));
  EXPECT_EQ(SoundOn, 1);
  LoadSoundEffects();
  EXPECT_TRUE(boxes.empty()) << boxes[0].text << " / " << boxes[0].title;
  for (SoundEffect e : AllEffects) ASSERT_NE(EffectBuffer(e), nullptr) << int(e);

  const struct {
    MoveSound sound;
    SoundEffect effect;
  } moves[] = {{MoveSound::MoveHint, SoundEffect::MoveHint},
               {MoveSound::Check, SoundEffect::Check},
               {MoveSound::Eat, SoundEffect::Eat},
               {MoveSound::YesSir, SoundEffect::YesSir}};
  for (const auto& m : moves) {
    std::vector<int> before;
    for (SoundEffect e : AllEffects) before.push_back(EffectStarts(e));
    PlayGameSound(m.sound);
    for (SoundEffect e : AllEffects)
      EXPECT_EQ(EffectStarts(e) - before[size_t(e)], e == m.effect ? 1 : 0) << int(m.sound) << " started " << int(e);
    EXPECT_TRUE(EffectPlaying(m.effect));
  }
  for (SoundEffect e : {SoundEffect::SelectHint, SoundEffect::Ready, SoundEffect::PonderHit}) {
    PlayEffect(e);
    EXPECT_EQ(EffectStarts(e), 1);
  }
}

TEST_F(SoundTest, AnEffectStillPlayingIsNotRestartedWhileOthersPlayAlongside) {
  ASSERT_TRUE(Open("dummy"));
  LoadSoundEffects();
  PlayEffect(SoundEffect::PonderHit);
  PlayEffect(SoundEffect::PonderHit);
  EXPECT_EQ(EffectStarts(SoundEffect::PonderHit), 1);
  PlayEffect(SoundEffect::Eat);  // its own channel
  EXPECT_EQ(EffectStarts(SoundEffect::Eat), 1);
  EXPECT_TRUE(EffectPlaying(SoundEffect::PonderHit));
  // Once it has finished it plays again.
  ASSERT_TRUE(WaitUntilQuiet(SoundEffect::PonderHit));
  PlayEffect(SoundEffect::PonderHit);
  EXPECT_EQ(EffectStarts(SoundEffect::PonderHit), 2);
}

TEST_F(SoundTest, SoundOffLoadsNothingAndPlaysNothing) {
  ASSERT_TRUE(Open("dummy"));
  LoadSoundEffects();
  SoundOn = 0;
  EXPECT_EQ(LoadEffect("voc\\Eat.WAV"), nullptr);
  PlayEffect(SoundEffect::Eat);
  PlayEffect(nullptr);
  EXPECT_EQ(EffectStarts(SoundEffect::Eat), 0);
  SoundOn = 1;
  PlayEffect(SoundEffect::Eat);
  EXPECT_EQ(EffectStarts(SoundEffect::Eat), 1);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SoundTest, AMissingOrDamagedEffectShowsItsBoxAndOnlyThatEffectIsSilent) {
  std::vector<char> good;
  {
    std::ifstream in("voc/Eat.WAV", std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(good.size(), 100u);
  auto truncated = good;
  truncated.resize(good.size() / 2);
  auto huge = good;
  huge[40] = huge[41] = huge[42] = huge[43] = char(0xFF);
  auto float32 = good;
  float32[20] = 3;
  auto notRiff = good;
  notRiff[0] = 'X';

  const struct {
    const char* name;
    const std::vector<char>* bytes;  // none: the file is missing
    const char* text;
    const char* title;
  } cases[] = {
      {"missing", nullptr, "error open file", "voc\\Check.WAV"},
      {"truncated", &truncated, "error buf", "error"},
      {"huge length", &huge, "error buf", "error"},
      {"floating point", &float32, "error createsoundbuffer", "error"},
      {"not RIFF", &notRiff, "error createsoundbuffer", "error"},
  };
  ASSERT_TRUE(Open("dummy"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bytes)
      Replace("Check.WAV", *c.bytes);
    else
      fs::remove("voc/Check.WAV");
    boxes.clear();
    LoadSoundEffects();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].title, c.title);
    EXPECT_EQ(EffectBuffer(SoundEffect::Check), nullptr);
    PlayGameSound(MoveSound::Check);  // silent
    PlayGameSound(MoveSound::Eat);
    EXPECT_TRUE(EffectPlaying(SoundEffect::Eat));
    ReleaseSound();
    ASSERT_TRUE(Open("dummy"));
  }
}

TEST_F(SoundTest, TheMusicPlaysPausesAndResumesWithTheSoundSwitch) {
  ASSERT_TRUE(Open("dummy"));
  MusicPlayer.AddTrack("Music\\eva.mid");
  ASSERT_EQ(MusicPlayer.TrackCount(), 1);
  EXPECT_EQ(MusicPlayer.Track(0).deviceType, "sequencer");
  ASSERT_NE(MusicPlayer.Track(0).music, nullptr) << MusicPlayer.Track(0).lastError;
  MusicPlayer.PlayRandomTrack();
  EXPECT_EQ(MusicPlayer.Playing(), 1);
  EXPECT_EQ(MusicPlayer.Current(), 0);
  EXPECT_TRUE(MusicPlayer.Audible());

  ToggleSoundAndMusic();
  EXPECT_EQ(SoundOn, 0);
  EXPECT_EQ(MusicPlayer.Playing(), 0);
  EXPECT_FALSE(MusicPlayer.Audible());
  ToggleSoundAndMusic();
  EXPECT_EQ(SoundOn, 1);
  EXPECT_EQ(MusicPlayer.Playing(), 1);
  EXPECT_TRUE(MusicPlayer.Audible());

  // A new game's random track stops the one playing and starts again.
  MusicPlayer.PlayRandomTrack();
  EXPECT_TRUE(MusicPlayer.Audible());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SoundTest, ThePlaylistRefusesWhatCannotPlayAndKeepsItsCapacity) {
  // Without tracks a random track is nothing to play, not a division by zero.
  MusicPlayer.PlayRandomTrack();
  EXPECT_EQ(MusicPlayer.Playing(), 0);
  ASSERT_TRUE(Open("dummy"));
  const struct {
    const char* path;
    const char* deviceType;
  } refused[] = {{"Music\\eva.wav", "waveAudio"},
                 {"Music\\eva.mp3", "MPEGVideo"},
                 {"Music\\eva.MID", ""},  // the kind is told by the exact ending
                 {"Music\\absent.mid", "sequencer"}};
  for (const auto& r : refused) {
    MusicPlayer.AddTrack(r.path);
    const MusicTrack& track = MusicPlayer.Track(MusicPlayer.TrackCount() - 1);
    EXPECT_EQ(track.deviceType, r.deviceType) << r.path;
    EXPECT_EQ(track.music, nullptr) << r.path;
    EXPECT_FALSE(track.lastError.empty()) << r.path;
  }
  EXPECT_EQ(MusicPlayer.TrackCount(), 4);  // counted all the same
  MusicPlayer.PlayRandomTrack();              // lands on a track that cannot play
  EXPECT_EQ(MusicPlayer.Playing(), 1);
  EXPECT_FALSE(MusicPlayer.Audible());
  for (int i = 0; i < 30; ++i) MusicPlayer.AddTrack("Music\\eva.mid");
  EXPECT_EQ(MusicPlayer.TrackCount(), MusicPlayerState::Capacity);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SoundTest, ReleasingTheDeviceDropsEffectsAndTracksAndItOpensAgain) {
  ASSERT_TRUE(Open("dummy"));
  LoadSoundEffects();
  MusicPlayer.AddTrack("Music\\eva.mid");
  MusicPlayer.PlayRandomTrack();
  SoundOn = 0;  // released even when the user switched sound off
  ReleaseSound();
  EXPECT_FALSE(SoundDeviceOpen());
  EXPECT_EQ(EffectBuffer(SoundEffect::Eat), nullptr);
  EXPECT_EQ(MusicPlayer.TrackCount(), 0);
  EXPECT_EQ(MusicPlayer.Playing(), 0);
  SoundOn = 1;
  ASSERT_TRUE(Open("dummy"));
  LoadSoundEffects();
  PlayEffect(SoundEffect::Eat);
  EXPECT_TRUE(EffectPlaying(SoundEffect::Eat));
}

// SDL's disk driver writes what the device would play: the effect and the synthesised music
// (the soundfont found, the MIDI file well formed) must both be heard.
TEST_F(SoundTest, AnExitWhilePlayingClosesTheDeviceBeforeTheBuffersGo) {
  // No window release here, as at the end of a test program or on an error exit: the mixer's
  // thread must not be left playing from buffers the exit frees.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Open("dummy");
        LoadSoundEffects();
        for (SoundEffect e : AllEffects) PlayEffect(e);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(SoundTest, TheEffectAndTheMusicReachTheOutput) {
  fs::path output = fs::temp_directory_path() / ("jb_sound_out_" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  ASSERT_TRUE(Open("disk"));
  LoadSoundEffects();
  MusicPlayer.AddTrack("Music\\eva.mid");
  PlayEffect(SoundEffect::Check);
  MusicPlayer.PlayRandomTrack();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ReleaseSound();
  unsetenv("SDL_DISKAUDIOFILE");

  std::ifstream in(output, std::ios::binary);
  std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
  fs::remove(output);
  std::vector<int16_t> samples(raw.size() / 2);
  std::memcpy(samples.data(), raw.data(), samples.size() * 2);
  auto peak = [&](double from, double to) {  // seconds, at the device's 44.1 kHz stereo
    int top = 0;
    for (size_t i = size_t(from * 88200); i < std::min(samples.size(), size_t(to * 88200)); ++i)
      top = std::max(top, std::abs(int(samples[i])));
    return top;
  };
  ASSERT_GT(samples.size(), size_t(1.2 * 88200));
  EXPECT_GT(peak(0, 0.3), 8000) << "the check sound";
  EXPECT_GT(peak(0.6, 1.2), 500) << "the music after the effect has ended";
}

}  // namespace
