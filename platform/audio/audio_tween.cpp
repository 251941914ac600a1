#include "platform/audio/audio_tween.h"

TweenHandle TweenFade(AudioSource& source, float volume, float duration) {
  AudioSource* target = &source;  // safe: the tween dies with the object that owns it
  return Tweens::Float(
      source, [target] { return target->volume(); }, [target](float v) { target->SetVolume(v); },
      volume, duration);
}
