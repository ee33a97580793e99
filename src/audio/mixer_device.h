#pragma once
// The mixer's one audio device, which the effects and the music both play on. It knows
// neither of them: the effects' side opens it and closes it once both have let go.
#include <cstdint>

// What the device plays, for converting the effects to it.
struct MixerFormat {
  int frequency = 0;
  uint16_t format = 0;  // an SDL audio format
  int channels = 0;
};

// Opens the default device with no mixing channels yet; false when there is none. Once open,
// further calls only say so.
bool OpenMixerDevice();
// Closes the device; what played on it must have been let go first.
void CloseMixerDevice();
bool SoundDeviceOpen();
const MixerFormat& MixerDeviceFormat();
