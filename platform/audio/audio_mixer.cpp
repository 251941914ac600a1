// AudioMixer: the exposed parameters and the group gains they give.
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_voices.h"

namespace {
struct Parameter {
  std::string_view name;
  MixerGroup group;
  float decibels;
};
Parameter g_parameters[] = {
    {"MusicaVol", MixerGroup::kMusic, 0.0f},
    {"SonidosEfectos", MixerGroup::kEffects, 0.0f},
};

Parameter* Find(std::string_view name) {
  for (auto& p : g_parameters)
    if (p.name == name) return &p;
  return nullptr;
}
}  // namespace

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  Parameter* p = Find(name);
  if (!p || std::isnan(decibels)) return false;
  // 30 dB is stored as 20 and -100 dB as -80. NaN has to be turned away before this, as its
  // comparisons are false and the clamp would let it through.
  p->decibels = std::clamp(decibels, kMinDecibels, kMaxDecibels);
  audio_voices::RefreshVolumes(nullptr);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) {
  const Parameter* p = Find(name);
  if (!p) return false;
  decibels = p->decibels;
  return true;
}

float AudioMixer::GroupGain(MixerGroup group) {
  for (const auto& p : g_parameters)
    if (p.group == group) return DecibelsToLinear(p.decibels);
  // A group with no row in the table plays at unity gain.
  return 1.0f;
}

float AudioMixer::DecibelsToLinear(float decibels) {
  // Written as a negated test so that NaN also gives 0.
  if (!(decibels > kMinDecibels)) return 0.0f;
  // -20 dB gives 0.1 and 20 dB gives 10, the highest gain this returns.
  return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

void AudioMixer::Reset() {
  // Written straight to the table, so one refresh after the loop covers all the parameters.
  for (auto& p : g_parameters) p.decibels = 0.0f;
  audio_voices::RefreshVolumes(nullptr);
}
