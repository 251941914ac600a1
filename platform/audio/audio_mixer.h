// AudioMixer: the two mixer groups and their named volume parameters, in decibels.
// "MusicaVol" scales the music group and "SonidosEfectos" the effects group.
#pragma once

#include <string_view>

enum class MixerGroup { kEffects, kMusic };

struct AudioMixer {
  // Lowest and highest parameter values in dB; kMinDecibels and below is silence.
  static constexpr float kMinDecibels = -80.0f;
  static constexpr float kMaxDecibels = 20.0f;

  // Sets a named parameter (clamped to the dB range) and applies it to every playing voice of
  // its group at once. False, with nothing changed, for an unknown name or a NaN value.
  static bool SetFloat(std::string_view name, float decibels);
  // Reads a named parameter into decibels; false for an unknown name.
  static bool GetFloat(std::string_view name, float& decibels);
  // Linear gain of a group now (1 at 0 dB, 0 at -80 dB).
  static float GroupGain(MixerGroup group);
  // Fixed gain of a group under its parameter, in dB. The effects sit lower than the music, so
  // that several of them at once leave the output limiter little to do.
  static constexpr float kEffectsHeadroomDecibels = -4.0f;
  static constexpr float HeadroomDecibels(MixerGroup group) {
    return group == MixerGroup::kEffects ? kEffectsHeadroomDecibels : 0.0f;
  }
  // 10^(dB/20), with kMinDecibels and below mapped to 0.
  static float DecibelsToLinear(float decibels);
  // Every parameter back to 0 dB (a new run, or a test).
  static void Reset();
};
