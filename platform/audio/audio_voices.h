// Internal to the audio files: the fixed voice table shared by sources, the mixer and the
// device. A voice is one sound playing (a source's main clip or a one-shot); with a device,
// voice i is mixer channel i.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"

class AudioSource;

namespace audio_voices {

// Opens the default output on first use (see Audio::Init).
void EnsureInit();
// True when the device is open and settled. Unlike Audio::HasDevice it does not wait for a
// device still opening: clips loaded meanwhile get their mixer data when it is settled.
bool DeviceSettled();
// Starts clip on a free voice for owner, rising from silence over fadeInSeconds (0: at once);
// returns the voice, or -1 when nothing can play or a one-shot start was merged (see
// Audio::kRetriggerLimit).
int Start(AudioSource* owner, const AudioClip* clip, bool loop, float volumeScale, bool main,
          float fadeInSeconds = 0.0f);
// Stops the voice if it still plays owner's main clip.
void StopMain(int voice, const AudioSource* owner);
// Stops every voice of owner (its main clip and its one-shots).
void StopAll(const AudioSource* owner);
// True while the voice plays owner's main clip.
bool IsMainPlaying(int voice, const AudioSource* owner);
// Re-applies the volumes of owner's voices (every voice when owner is null).
void RefreshVolumes(const AudioSource* owner);
// Volume a voice of owner sounds at: volume * scale (capped at 1) * group gain * group
// headroom, capped at 1.
float VoiceVolume(const AudioSource& owner, float volumeScale);

}  // namespace audio_voices
