// AudioSource: main clip and one-shots on the shared voice table.
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_voices.h"
#include "platform/scene/game_object.h"

AudioSource::~AudioSource() {
  audio_voices::StopAll(this);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // The clamp passes NaN through, so the argument is tested again before the voices are refreshed.
  if (volume != volume) volume_ = 0.0f;  // NaN
  audio_voices::RefreshVolumes(this);
}

float AudioSource::EffectiveVolume() const {
  return audio_voices::VoiceVolume(*this, 1.0f);
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  // The old voice goes first: once mainVoice_ is overwritten, Stop could no longer reach it. If
  // Start then returns -1, no main voice is held.
  audio_voices::StopMain(mainVoice_, this);
  mainVoice_ = audio_voices::Start(this, clip, loop, 1.0f, true, fadeIn);
}

void AudioSource::Stop() {
  audio_voices::StopMain(mainVoice_, this);
  mainVoice_ = -1;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  // The voice index is dropped, so Stop cannot end a one-shot; StopAll, which goes by owner, can.
  audio_voices::Start(this, oneShot, false, volumeScale, false);
}

bool AudioSource::isPlaying() const {
  return audio_voices::IsMainPlaying(mainVoice_, this);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // Ends the main clip only; one-shots already started play out after a disable.
  Stop();
}

void AudioSource::OnDestroy() {
  audio_voices::StopAll(this);
  mainVoice_ = -1;
}
