#include "audio/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "audio/mixer_device.h"
#include "audio/music.h"
#include "audio/wav_reader.h"
#include "common/data_path.h"

int32_t SoundOn = 1;

const char* const SoundEffectFiles[SoundEffectCount] = {
    "voc\\MoveHint.wav", "voc\\Check.WAV", "voc\\Eat.WAV",      "voc\\SelectHint.WAV",
    "voc\\Ready.WAV",    "voc\\YesSir.WAV", "voc\\PonderHit.WAV",
};

struct SoundBuffer {
  Mix_Chunk* chunk = nullptr;
  int channel = -1;
  std::vector<Uint8> pcm;  // in the device's format; the chunk plays from here
  int starts = 0;
};

namespace {

std::vector<std::unique_ptr<SoundBuffer>> Buffers;  // every loaded buffer owns one mixer channel
SoundBuffer* Effects[SoundEffectCount] = {};

void FreeBuffers() {
  if (SoundDeviceOpen()) Mix_HaltChannel(-1);
  for (auto& buffer : Buffers) Mix_FreeChunk(buffer->chunk);
  Buffers.clear();
  for (SoundBuffer*& effect : Effects) effect = nullptr;
}

// The file's PCM converted to the device's format, so the mixer plays it as it stands.
bool ConvertForDevice(const WaveData& wave, std::vector<Uint8>& pcm) {
  SDL_AudioFormat from = wave.format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  const MixerFormat& device = MixerDeviceFormat();
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, from, Uint8(wave.format.channels), int(wave.format.samplesPerSec), device.format,
                        Uint8(device.channels), device.frequency) < 0)
    return false;
  pcm.assign(wave.samples.begin(), wave.samples.end());
  if (cvt.needed) {
    cvt.len = int(wave.samples.size());
    pcm.resize(size_t(cvt.len) * size_t(cvt.len_mult));
    cvt.buf = pcm.data();
    if (SDL_ConvertAudio(&cvt) < 0) return false;
    pcm.resize(size_t(cvt.len_cvt));
  }
  return !pcm.empty();
}

}  // namespace

bool InitSound() {
  if (SoundDeviceOpen()) return true;
  if (!OpenMixerDevice()) {
    SoundOn = 0;
    return false;
  }
  if (!SDL_getenv("SDL_SOUNDFONTS")) Mix_SetSoundFonts(DefaultSoundFont);
  // An exit that skips the window's release (a test's end, an error exit) must still close the
  // device before the buffers' memory goes: the mixer's thread plays from it until then.
  static const bool closesAtExit = std::atexit(ReleaseSound) == 0;
  (void)closesAtExit;
  return true;
}

SoundBuffer* LoadEffect(const char* path) {
  if (!SoundOn) return nullptr;
  WaveData wave;
  WavError error = LoadWavFile(NativePath(path), wave);
  if (error != WavError::None) {
    ReportWavError(error, path);
    return nullptr;
  }
  auto buffer = std::make_unique<SoundBuffer>();
  if (SoundDeviceOpen() && ConvertForDevice(wave, buffer->pcm))
    buffer->chunk = Mix_QuickLoad_RAW(buffer->pcm.data(), Uint32(buffer->pcm.size()));
  if (!buffer->chunk) {
    ReportWavError(WavError::Format, path);
    return nullptr;
  }
  buffer->channel = int(Buffers.size());
  Mix_AllocateChannels(buffer->channel + 1);
  Buffers.push_back(std::move(buffer));
  return Buffers.back().get();
}

void PlayEffect(SoundBuffer* buffer, int flags) {
  if (!SoundOn || !buffer || !SoundDeviceOpen()) return;
  if (Mix_Playing(buffer->channel)) return;
  // Flag 1 loops, as a looping buffer would; the game always plays once.
  if (Mix_PlayChannel(buffer->channel, buffer->chunk, (flags & 1) ? -1 : 0) >= 0) ++buffer->starts;
}

void ReleaseSound() {
  // Music and effects go before the device they play on. The device goes even when sound was
  // switched off by the user, so nothing stays open.
  MusicPlayer.CloseAllTracks();
  FreeBuffers();
  CloseMixerDevice();
}

void LoadSoundEffects() {
  for (int i = 0; i < SoundEffectCount; ++i) Effects[i] = LoadEffect(SoundEffectFiles[i]);
}

SoundBuffer* EffectBuffer(SoundEffect effect) { return Effects[int(effect)]; }

void PlayEffect(SoundEffect effect) { PlayEffect(EffectBuffer(effect), 0); }

void PlayGameSound(MoveSound sound) {
  switch (sound) {
    case MoveSound::MoveHint:
      PlayEffect(SoundEffect::MoveHint);
      return;
    case MoveSound::Check:
      PlayEffect(SoundEffect::Check);
      return;
    case MoveSound::Eat:
      PlayEffect(SoundEffect::Eat);
      return;
    case MoveSound::YesSir:
      PlayEffect(SoundEffect::YesSir);
      return;
  }
}

void ToggleSoundAndMusic() {
  SoundOn = SoundOn ? 0 : 1;
  if (MusicPlayer.Playing())
    MusicPlayer.PauseMusic();
  else
    MusicPlayer.ResumeMusic();
}

bool EffectPlaying(SoundEffect effect) {
  SoundBuffer* buffer = EffectBuffer(effect);
  return SoundDeviceOpen() && buffer && Mix_Playing(buffer->channel);
}

int EffectStarts(SoundEffect effect) {
  SoundBuffer* buffer = EffectBuffer(effect);
  return buffer ? buffer->starts : 0;
}
