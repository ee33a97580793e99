#include "audio/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {

bool DeviceOpen = false;
MixerFormat Format;

}  // namespace

bool OpenMixerDevice() {
  if (DeviceOpen) return true;
  // Qt owns the process's signals.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Uint16 format = 0;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0 ||
      !Mix_QuerySpec(&Format.frequency, &format, &Format.channels)) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Format.format = format;
  Mix_AllocateChannels(0);
  DeviceOpen = true;
  return true;
}

void CloseMixerDevice() {
  if (!DeviceOpen) return;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  DeviceOpen = false;
}

bool SoundDeviceOpen() { return DeviceOpen; }

const MixerFormat& MixerDeviceFormat() { return Format; }
