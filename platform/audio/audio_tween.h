// Tween plug-in for audio: fades a source's volume.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/timing/tween.h"

// Tweens source's volume to `volume` (0..1) over duration scaled seconds. The tween dies
// with the source's object.
TweenHandle TweenFade(AudioSource& source, float volume, float duration);
