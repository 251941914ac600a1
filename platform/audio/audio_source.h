// AudioSource: a component that plays clips through one mixer group.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/component.h"

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  // The main clip; clip and loop take effect at the next Play.
  const AudioClip* clip = nullptr;
  bool loop = false;
  // Play the main clip whenever the source becomes active and enabled.
  bool playOnAwake = false;
  // The mixer group whose parameter scales this source.
  MixerGroup group = MixerGroup::kEffects;
  // The main clip rises from silence over this many unscaled seconds at each Play (0: starts
  // at full volume).
  float fadeIn = 0.0f;

  // Volume of this source, 0..1 (clamped); applies at once to its playing voices.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // Volume heard now: volume * group gain * group headroom, capped at 1.
  float EffectiveVolume() const;

  // Starts the main clip from its beginning (restarts it when already playing). Ignored
  // without a clip or while the source is not active and enabled.
  void Play();
  // Stops the main clip; one-shots play out.
  void Stop();
  // Plays a clip once on a voice of its own, scaled by volumeScale (0..1), leaving the main
  // clip alone. Ignored for a null clip or an inactive source; merged into the newest voice of
  // the clip when it already started Audio::kRetriggerLimit times in the last
  // Audio::kRetriggerWindowSeconds.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
  // The main clip is playing: always while a looping clip plays, otherwise until its length
  // has passed in unscaled time.
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float volume_ = 1.0f;
  int mainVoice_ = -1;  // voice of the main clip, -1 when none
};
