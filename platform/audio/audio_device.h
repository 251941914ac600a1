// Internal to the audio files: the sound device over SDL_mixer. Channel i of the mixer plays
// voice i. The summed channels pass the output limiter before they reach the device.
#pragma once

#include "platform/audio/audio.h"

namespace audio_device {

// Starts opening the device for `output` (see AudioOutput for the rule on SDL's drivers): the
// checks and SDL's audio subsystem at once, the device itself on a thread of its own (which
// also stops the audio subsystem again when no device opens). False when the output stays
// silent (nothing was started). Start SDL's other subsystems first, on the calling thread, and
// start or stop none until FinishOpen: the opening reads SDL settings their start writes.
bool BeginOpen(AudioOutput output);
// Waits for the opening BeginOpen started; true when the output is heard (logged otherwise).
// False at once when no opening is under way.
bool FinishOpen();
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
