// Mastering: measured with the game's own meters, so the content check reads the same values.
#include "tools/asset_gen/mastering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/audio/loudness.h"

namespace asset_gen {

namespace {

// Every generated Sound is metered as a single channel, here and in TruePeakDb.
double Lufs(const Sound& s) {
  return loudness::IntegratedLufs(s.samples, 1, s.rate);
}

double TruePeakDb(const Sound& s) {
  return loudness::ToDecibels(loudness::TruePeak(s.samples, 1));
}

// Scales amplitude, so -6 dB multiplies by about 0.501. Loudness and true peak move by the same
// number of decibels, which Master relies on when it predicts levels.
void Gain(Sound& s, double decibels) {
  const float g = static_cast<float>(std::pow(10.0, decibels / 20.0));
  for (float& v : s.samples) v *= g;
}

// RMS of the last 30 ms against the peak, dB.
double TailDb(const Sound& s) {
  // At 44100 Hz this is 1323 samples. A shorter sound is measured whole, and an empty one gives n
  // = 0, so the division below is skipped.
  const size_t n = std::min(s.samples.size(), static_cast<size_t>(0.03 * s.rate));
  double sum = 0;
  for (size_t i = s.samples.size() - n; i < s.samples.size(); ++i)
    sum += static_cast<double>(s.samples[i]) * s.samples[i];
  const double rms = n ? std::sqrt(sum / static_cast<double>(n)) : 0;
  return loudness::ToDecibels(rms) - loudness::ToDecibels(loudness::SamplePeak(s.samples));
}

}  // namespace

bool Master(std::vector<PlannedSound>& sounds, const std::vector<LoudnessGroup>& groups) {
  bool ok = true;
  for (const LoudnessGroup& g : groups) {
    std::vector<PlannedSound*> members;
    for (PlannedSound& s : sounds)
      if (s.group == g.name) members.push_back(&s);
    if (members.empty()) continue;
    double target = g.lufs;
    for (const PlannedSound* m : members)
      target = std::min(target, Lufs(m->sound) + kCeilingDbtp - TruePeakDb(m->sound));
    double low = std::numeric_limits<double>::infinity(), high = -low;
    std::string list;
    for (PlannedSound* m : members) {
      Gain(m->sound, target - Lufs(m->sound));
      const double after = Lufs(m->sound);
      low = std::min(low, after);
      high = std::max(high, after);
      char item[96];
      std::snprintf(item, sizeof item, "%s%s %.1f", list.empty() ? "" : ", ", m->name.c_str(),
                    after);
      list += item;
    }
    char lowered[48] = "";
    if (target < g.lufs - 0.05)
      std::snprintf(lowered, sizeof lowered, " (lowered from %.1f by a peak)", g.lufs);
    std::printf("loudness %s: %.1f LUFS%s, spread %.2f dB: %s\n", g.name.c_str(), target, lowered,
                high - low, list.c_str());
    if (high - low > kMaxSpreadDb) {
      std::fprintf(stderr, "asset_gen: loudness group %s spreads %.2f dB (limit %.1f)\n",
                   g.name.c_str(), high - low, kMaxSpreadDb);
      ok = false;
    }
  }
  // Runs after the group levelling, and only ever turns a sound down. The tail test is a ratio to
  // the peak, so this gain does not affect it: a tail at -30 dB exceeds -45 and fails.
  for (PlannedSound& s : sounds) {
    const double over = TruePeakDb(s.sound) - kCeilingDbtp;
    if (over > 0) Gain(s.sound, -over);
    if (!s.loop && TailDb(s.sound) > kTailDb) {
      std::fprintf(stderr, "asset_gen: %s ends loud (last 30 ms at %.1f dB under its peak)\n",
                   s.name.c_str(), -TailDb(s.sound));
      ok = false;
    }
  }
  return ok;
}

}  // namespace asset_gen
