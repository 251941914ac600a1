// Loudness and peak meters in the manner of ITU-R BS.1770: K-weighted integrated loudness
// (LUFS) with its absolute and relative gates, and the true peak from 4x oversampling.
// Plain arithmetic on float samples (no SDL), shared by the output limiter, the tests, the
// content check and the asset generator, so all of them measure the same way.
#pragma once

#include <array>
#include <span>

namespace loudness {

// Loudness reported for silence (below the absolute gate), in LUFS.
constexpr double kSilenceLufs = -70.0;

// Integrated loudness in LUFS of interleaved samples (channels 1 or 2, rate in Hz): 400 ms
// blocks every 100 ms, gated at -70 LUFS and at 10 LU under the ungated mean. A clip shorter
// than one block is measured as one block padded with silence, so a short click reads
// quieter than a long tone of the same level, as it sounds. kSilenceLufs when nothing passes
// the gates.
double IntegratedLufs(std::span<const float> samples, int channels, int rate);

// Largest absolute sample value (1 = full scale).
float SamplePeak(std::span<const float> samples);

// Largest absolute value of the signal between the samples too (1 = full scale): every
// channel upsampled 4x through a 48-tap windowed-sinc interpolator.
float TruePeak(std::span<const float> samples, int channels);

// 20 log10(linear); -inf for 0.
double ToDecibels(double linear);

// The true-peak interpolator for one channel, fed one sample at a time. Each Push returns the
// largest absolute value of the reconstructed signal over the interval that starts kDelay
// samples before the pushed one (that sample and the three points after it).
class TruePeakFilter {
 public:
  static constexpr int kTaps = 12;  // per phase; 4 phases make the 48-tap filter
  static constexpr int kDelay = kTaps / 2;

  float Push(float sample);
  void Clear();

 private:
  std::array<float, kTaps> history_{};  // newest first
};

}  // namespace loudness
