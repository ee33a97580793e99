#pragma once
// Sound effects on the mixer: one device for the game, seven effects, each on its own channel
// so that an effect still playing is not started again. SoundOn gates effects, their loading
// and the start of the music.
#include <cstdint>

#include "audio/mixer_device.h"
#include "record/record_seams.h"

// 1 while sound and music are on; cleared when the device cannot be opened.
extern int32_t SoundOn;

enum class SoundEffect : int { MoveHint, Check, Eat, SelectHint, Ready, YesSir, PonderHit };
constexpr int SoundEffectCount = 7;
// The effects' files, in loading order.
extern const char* const SoundEffectFiles[SoundEffectCount];

// A loaded effect; none (nullptr) when its file failed to load.
struct SoundBuffer;

// Opens the default audio device. On failure SoundOn := 0 and nothing is shown.
bool InitSound();
// Loads one WAV file, or shows its box and returns none; none at once while SoundOn is 0.
SoundBuffer* LoadEffect(const char* path);
// Starts the buffer once (flags 0) unless sound is off, it is none or it is still playing.
void PlayEffect(SoundBuffer* buffer, int flags = 0);
// Releases the music tracks and the effects, then the device they play on. The effects' side
// owns the music: nothing here is called back from it.
void ReleaseSound();

// The seven effects of the game, loaded in the order of SoundEffectFiles.
void LoadSoundEffects();
SoundBuffer* EffectBuffer(SoundEffect effect);
void PlayEffect(SoundEffect effect);
// The game record's move sounds; the game flow installs this as its playSound seam.
void PlayGameSound(MoveSound sound);

// The S key and the "Test" menu item: toggles SoundOn, then pauses the music when it is
// playing and resumes it otherwise.
void ToggleSoundAndMusic();

// For tests and diagnostics (SoundDeviceOpen is the mixer device's).
bool EffectPlaying(SoundEffect effect);
// How many times the effect was actually started since it was loaded.
int EffectStarts(SoundEffect effect);
