// Internal to the audio files: the sound device over SDL_mixer. Channel i of the mixer plays
// voice i. The summed channels pass the output limiter before they reach the device.
#pragma once

#include "platform/audio/audio.h"

namespace audio_device {

// Opens the device for `output` (see AudioOutput for the rule on SDL's drivers); false when
// the output stays silent.
bool Open(AudioOutput output);
// Halts every channel and closes the device. Clip data must be freed first.
void Close();
// Starts chunk (Mix_Chunk) on channel from its beginning, once or looping; false on failure.
bool Play(int channel, void* chunk, bool loop);
// True while the channel is playing.
bool Playing(int channel);
// Stops the channel at once.
void Halt(int channel);
// Seconds of sound the device has taken since it opened (its own clock).
double SecondsMixed();
// Sets the channel's volume, 0..1.
void SetVolume(int channel, float volume);

}  // namespace audio_device
