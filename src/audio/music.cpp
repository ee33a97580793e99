#include "audio/music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "audio/mixer_device.h"
#include "common/data_path.h"

MusicPlayerState MusicPlayer;

const char* const DefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

namespace {

Mix_Music* MusicOf(const MusicTrack& track) { return static_cast<Mix_Music*>(track.music); }

bool EndsWith(const std::string& s, const char* tail) {
  size_t n = std::char_traits<char>::length(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Only MIDI files stay open; other kinds are refused, as the sequencer alone plays here.
void OpenTrack(MusicTrack& track) {
  if (EndsWith(track.path, "mid"))
    track.deviceType = "sequencer";
  else if (EndsWith(track.path, "wav"))
    track.deviceType = "waveAudio";
  else if (EndsWith(track.path, "avi"))
    track.deviceType = "AVIVideo";
  else if (EndsWith(track.path, "mp3"))
    track.deviceType = "MPEGVideo";
  if (track.deviceType != "sequencer") {
    track.lastError = "not a MIDI sequence";
    return;
  }
  if (!SoundDeviceOpen()) {
    track.lastError = "no sound device";
    return;
  }
  Mix_Music* music = Mix_LoadMUSType_RW(SDL_RWFromFile(NativePath(track.path).c_str(), "rb"), MUS_MID, 1);
  if (!music) {
    track.lastError = Mix_GetError();
    return;
  }
  track.music = music;
}

void Play(MusicTrack& track) {
  if (!track.music) return;
  if (Mix_PlayMusic(MusicOf(track), 0) != 0) track.lastError = Mix_GetError();
}

}  // namespace

void MusicPlayerState::AddTrack(const char* path) {
  // The playlist's capacity holds; the design never checked it.
  if (TrackCount() >= Capacity) return;
  MusicTrack track;
  track.path = path;
  OpenTrack(track);
  tracks_.push_back(std::move(track));
}

void MusicPlayerState::PlayRandomTrack() {
  if (tracks_.empty()) return;
  if (playing_) StopMusic();
  current_ = std::rand() % TrackCount();
  Play(tracks_[size_t(current_)]);
  playing_ = 1;
}

void MusicPlayerState::PauseMusic() {
  if (!tracks_.empty() && tracks_[size_t(current_)].music) Mix_PauseMusic();
  playing_ = 0;
}

void MusicPlayerState::ResumeMusic() {
  if (!tracks_.empty()) {
    MusicTrack& track = tracks_[size_t(current_)];
    if (!track.music)
      track.lastError = "not open";
    else if (Mix_PlayingMusic())  // paused where it stood
      Mix_ResumeMusic();
    else
      Play(track);
  }
  playing_ = 1;
}

void MusicPlayerState::StopMusic() {
  if (!tracks_.empty() && tracks_[size_t(current_)].music) Mix_HaltMusic();
  playing_ = 0;
}

void MusicPlayerState::CloseAllTracks() {
  if (SoundDeviceOpen()) Mix_HaltMusic();
  for (MusicTrack& track : tracks_)
    if (track.music) Mix_FreeMusic(MusicOf(track));
  tracks_.clear();
  current_ = 0;
  playing_ = 0;
}

bool MusicPlayerState::Audible() const {
  return SoundDeviceOpen() && Mix_PlayingMusic() && !Mix_PausedMusic();
}
