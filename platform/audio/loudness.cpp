// Loudness and peak meters: K-weighting biquads designed for any rate from the analogue
// prototype (the published 48 kHz coefficients are that design at 48 kHz), gated block
// loudness, and a polyphase 4x interpolator for the true peak.
#include "platform/audio/loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace loudness {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBlockSeconds = 0.4;
constexpr double kHopSeconds = 0.1;
constexpr double kRelativeGateLu = 10.0;

struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1 = 0, z2 = 0;
  double Run(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two K-weighting stages: a high shelf of about +4 dB above 1.5 kHz (the head) and a
// high-pass near 38 Hz (the revised low-frequency B-curve).
void KWeighting(int rate, Biquad& shelf, Biquad& highPass) {
  {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    shelf.b0 = (vh + vb * k / q + k * k) / a0;
    shelf.b1 = 2.0 * (k * k - vh) / a0;
    shelf.b2 = (vh - vb * k / q + k * k) / a0;
    shelf.a1 = 2.0 * (k * k - 1.0) / a0;
    shelf.a2 = (1.0 - k / q + k * k) / a0;
  }
  {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    highPass.b0 = 1.0;
    highPass.b1 = -2.0;
    highPass.b2 = 1.0;
    highPass.a1 = 2.0 * (k * k - 1.0) / a0;
    highPass.a2 = (1.0 - k / q + k * k) / a0;
  }
}

double BlockLufs(double meanSquare) {
  return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare)
                        : -std::numeric_limits<double>::infinity();
}

// Zeroth-order modified Bessel function, for the Kaiser window.
double BesselI0(double x) {
  double sum = 1, term = 1;
  for (int k = 1; k < 30; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

// Phase p of the 4x interpolator: coefficient k multiplies the sample k steps back. The
// prototype is sinc(t) under a Kaiser window, t = k - kDelay + p/4, each phase scaled to unit
// gain at DC so a steady level reads as itself.
using Phases = std::array<std::array<float, TruePeakFilter::kTaps>, 4>;
const Phases& Interpolator() {
  static const Phases phases = [] {
    Phases out{};
    constexpr double kBeta = 6.0;
    const double half = TruePeakFilter::kTaps / 2.0;
    for (int p = 0; p < 4; ++p) {
      double sum = 0;
      std::array<double, TruePeakFilter::kTaps> h{};
      for (int k = 0; k < TruePeakFilter::kTaps; ++k) {
        const double t = k - TruePeakFilter::kDelay + p / 4.0;
        const double sinc = t == 0 ? 1.0 : std::sin(kPi * t) / (kPi * t);
        const double r = std::clamp(t / half, -1.0, 1.0);
        h[k] = sinc * BesselI0(kBeta * std::sqrt(1.0 - r * r)) / BesselI0(kBeta);
        sum += h[k];
      }
      for (int k = 0; k < TruePeakFilter::kTaps; ++k) out[p][k] = static_cast<float>(h[k] / sum);
    }
    return out;
  }();
  return phases;
}

}  // namespace

float TruePeakFilter::Push(float sample) {
  const Phases& phases = Interpolator();
  std::copy_backward(history_.begin(), history_.end() - 1, history_.end());
  history_[0] = sample;
  float peak = 0;
  for (const auto& h : phases) {
    float v = 0;
    for (int k = 0; k < kTaps; ++k) v += h[k] * history_[k];
    peak = std::max(peak, std::fabs(v));
  }
  return peak;
}

void TruePeakFilter::Clear() {
  history_.fill(0.0f);
}

double IntegratedLufs(std::span<const float> samples, int channels, int rate) {
  if (channels < 1 || rate <= 0 || samples.empty()) return kSilenceLufs;
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  const size_t block = static_cast<size_t>(std::lround(kBlockSeconds * rate));
  const size_t hop = static_cast<size_t>(std::lround(kHopSeconds * rate));
  // K-weighted energy of each 100 ms step; a block is four steps.
  const size_t padded = std::max(frames, block);
  const size_t steps = padded / hop;
  std::vector<double> stepEnergy(steps, 0.0);
  for (int c = 0; c < channels; ++c) {
    Biquad shelf, highPass;
    KWeighting(rate, shelf, highPass);
    for (size_t i = 0; i < steps * hop; ++i) {
      const double x = i < frames ? samples[i * channels + c] : 0.0;
      const double y = highPass.Run(shelf.Run(x));
      stepEnergy[i / hop] += y * y;
    }
  }
  const size_t perBlock = block / hop;
  std::vector<double> blocks;
  for (size_t s = 0; s + perBlock <= steps; ++s) {
    double e = 0;
    for (size_t k = 0; k < perBlock; ++k) e += stepEnergy[s + k];
    blocks.push_back(e / static_cast<double>(block));
  }
  auto gatedMean = [&](double gateLufs) {
    double sum = 0;
    size_t n = 0;
    for (double z : blocks)
      if (BlockLufs(z) > gateLufs) {
        sum += z;
        ++n;
      }
    return n ? sum / static_cast<double>(n) : 0.0;
  };
  const double ungated = gatedMean(kSilenceLufs);
  if (ungated <= 0) return kSilenceLufs;
  const double gated = gatedMean(BlockLufs(ungated) - kRelativeGateLu);
  return std::max(kSilenceLufs, BlockLufs(gated));
}

float SamplePeak(std::span<const float> samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

float TruePeak(std::span<const float> samples, int channels) {
  if (channels < 1) return 0;
  float peak = 0;
  for (int c = 0; c < channels; ++c) {
    TruePeakFilter filter;
    for (size_t i = static_cast<size_t>(c); i < samples.size(); i += static_cast<size_t>(channels))
      peak = std::max(peak, filter.Push(samples[i]));
    // The last samples' own intervals come out kDelay pushes later.
    for (int k = 0; k < TruePeakFilter::kDelay; ++k) peak = std::max(peak, filter.Push(0.0f));
  }
  return peak;
}

double ToDecibels(double linear) {
  return linear > 0 ? 20.0 * std::log10(linear) : -std::numeric_limits<double>::infinity();
}

}  // namespace loudness
