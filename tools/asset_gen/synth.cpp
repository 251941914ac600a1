// Oscillators, noise and one-pole filters.
#include "tools/asset_gen/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace asset_gen {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2 * kPi;

// --- Band-limited tables ---------------------------------------------------------------------
//
// One table per octave of the fundamental, 20 Hz upwards. Table o holds the harmonics that
// stay under kBandEdge of the rate for the highest fundamental of its octave; a tone reads the
// two tables around its frequency and blends them, so a glide across an octave changes its
// colour smoothly and never aliases.
constexpr int kTableSize = 2048;
constexpr int kOctaves = 12;
constexpr double kLowestHz = 20;
constexpr double kBandEdge = 0.45;
// The loud waves are scaled under the sine, as they were before they were band-limited.
constexpr double kBrightGain = 0.7;

using Table = std::array<float, kTableSize + 1>;  // one guard sample for the interpolation
using Octaves = std::array<Table, kOctaves>;

// Fourier series of one period (phase 0..1) of wave w: cosine and sine amplitude of harmonic
// k, with the mean left out.
std::pair<double, double> Harmonic(Wave w, int k) {
  switch (w) {
    case Wave::kTriangle:  // -1 at phase 0, +1 at phase 1/2
      return {k % 2 ? -8.0 / (kPi * kPi * k * k) : 0.0, 0.0};
    case Wave::kSaw:  // rising from -1 to +1
      return {0.0, -2.0 / (kPi * k) * kBrightGain};
    case Wave::kSquare:
    case Wave::kPulse25: {  // +1 for the first `duty` of the period, -1 after
      const double duty = w == Wave::kSquare ? 0.5 : 0.25;
      const double a = 2 * std::sin(kTwoPi * k * duty) / (kPi * k);
      const double b = 2 * (1 - std::cos(kTwoPi * k * duty)) / (kPi * k);
      return {a * kBrightGain, b * kBrightGain};
    }
    case Wave::kSine:
      break;
  }
  return {0.0, k == 1 ? 1.0 : 0.0};
}

Octaves MakeOctaves(Wave w, int rate) {
  Octaves out{};
  for (int o = 0; o < kOctaves; ++o) {
    const double top = kLowestHz * std::pow(2.0, o + 1);
    const int harmonics = std::max(1, static_cast<int>(kBandEdge * rate / top));
    Table& t = out[static_cast<size_t>(o)];
    for (int i = 0; i <= kTableSize; ++i) {
      const double phase = static_cast<double>(i) / kTableSize;
      double v = 0;
      for (int k = 1; k <= harmonics; ++k) {
        const auto [a, b] = Harmonic(w, k);
        v += a * std::cos(kTwoPi * k * phase) + b * std::sin(kTwoPi * k * phase);
      }
      t[static_cast<size_t>(i)] = static_cast<float>(v);
    }
  }
  return out;
}

const Octaves& TablesFor(Wave w, int rate) {
  static std::map<std::pair<int, int>, Octaves> cache;
  const auto key = std::make_pair(static_cast<int>(w), rate);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, MakeOctaves(w, rate)).first;
  return it->second;
}

float Read(const Table& t, double phase) {
  const double x = phase * kTableSize;
  const int i = static_cast<int>(x);
  const float f = static_cast<float>(x - i);
  return t[static_cast<size_t>(i)] +
         f * (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]);
}

double Frac(double v) {
  return v - std::floor(v);
}

// One sample of waveform w at `phase` (cycles) for a fundamental of hz.
float Osc(Wave w, double phase, double hz, int rate) {
  const double p = Frac(phase);
  if (w == Wave::kSine) return static_cast<float>(std::sin(p * kTwoPi));
  const Octaves& tables = TablesFor(w, rate);
  const double octave = std::clamp(std::log2(std::max(hz, 1.0) / kLowestHz), 0.0, kOctaves - 1.0);
  const int o = std::min(static_cast<int>(octave), kOctaves - 2);
  const float blend = static_cast<float>(std::clamp(octave - o, 0.0, 1.0));
  const float lower = Read(tables[static_cast<size_t>(o)], p);
  const float upper = Read(tables[static_cast<size_t>(o) + 1], p);
  return lower + blend * (upper - lower);
}

// --- Envelopes and filters -------------------------------------------------------------------

// ln(1000): an exponential fall of 60 dB over `release` has the time constant release / this.
constexpr float kSixtyDecibels = 6.9077553f;

// Level of a note t seconds after its start: the attack, the fall to the sustain level, then
// from the note's end the release tail.
float Envelope(float t, float duration, float attack, float decay, float sustain, float release) {
  auto held = [&](float x) {
    if (x < attack) return x / attack;
    const float k = decay > 0 ? std::exp(-(x - attack) / decay) : 1.0f;
    return sustain + (1 - sustain) * k;
  };
  if (t < duration) return held(t);
  if (release <= 0) return 0.0f;
  return held(duration) * std::exp(-kSixtyDecibels * (t - duration) / release);
}

float OnePoleCoeff(float hz, int rate) {
  return 1.0f - std::exp(static_cast<float>(-kTwoPi) * hz / static_cast<float>(rate));
}

}  // namespace

float Midi(float note) {
  return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

Tone MakeTone(float freq, float freqEnd, Wave wave, float amp, float decay) {
  Tone t;
  t.freq = freq;
  t.freqEnd = freqEnd;
  t.wave = wave;
  t.amp = amp;
  t.decay = decay;
  return t;
}

Noise MakeNoise(float amp, float decay, float lowpass, float lowpassEnd, float highpass,
                unsigned seed) {
  Noise n;
  n.amp = amp;
  n.decay = decay;
  n.lowpass = lowpass;
  n.lowpassEnd = lowpassEnd;
  n.highpass = highpass;
  n.seed = seed;
  return n;
}

Track::Track(float seconds, bool wrap, int rate)
    : buf_(static_cast<size_t>(std::lround(seconds * static_cast<float>(rate))), 0.0f),
      wrap_(wrap),
      rate_(rate) {}

void Track::Put(long i, float v) {
  long n = static_cast<long>(buf_.size());
  if (wrap_) {
    i %= n;
  } else if (i >= n) {
    buf_.resize(static_cast<size_t>(i) + 1, 0.0f);
  }
  if (i >= 0) buf_[i] += v;
}

void Track::Add(const Tone& t, float start, float duration) {
  long s0 = std::lround(start * static_cast<float>(rate_));
  long n = std::lround((duration + std::max(0.0f, t.release)) * static_cast<float>(rate_));
  double phase = 0;
  float lp = 0, a = t.lowpass > 0 ? OnePoleCoeff(t.lowpass, rate_) : 1.0f;
  float ratio = t.freqEnd > 0 ? t.freqEnd / t.freq : 1.0f;
  for (long i = 0; i < n; ++i) {
    float time = static_cast<float>(i) / static_cast<float>(rate_);
    float f = t.freq * std::pow(ratio, std::min(time, duration) / duration);
    if (t.vibratoDepth > 0)
      f *= 1 + t.vibratoDepth * std::sin(static_cast<float>(kTwoPi) * t.vibratoHz * time);
    phase += static_cast<double>(f) / rate_;
    float v = Osc(t.wave, phase, f, rate_);
    lp += a * (v - lp);
    Put(s0 + i, lp * t.amp * Envelope(time, duration, t.attack, t.decay, t.sustain, t.release));
  }
}

void Track::Add(const Noise& nz, float start, float duration) {
  long s0 = std::lround(start * static_cast<float>(rate_));
  long n = std::lround((duration + std::max(0.0f, nz.release)) * static_cast<float>(rate_));
  unsigned s = nz.seed * 747796405u + 2891336453u;
  float lp = 0, hpIn = 0, hpOut = 0;
  float hpA = nz.highpass > 0
                  ? std::exp(static_cast<float>(-kTwoPi) * nz.highpass / static_cast<float>(rate_))
                  : 0;
  for (long i = 0; i < n; ++i) {
    float time = static_cast<float>(i) / static_cast<float>(rate_);
    s = s * 1664525u + 1013904223u;
    float v = (static_cast<float>(s >> 8) / 8388608.0f) - 1.0f;
    if (nz.lowpass > 0) {
      float cut = nz.lowpassEnd > 0 ? nz.lowpass * std::pow(nz.lowpassEnd / nz.lowpass,
                                                            std::min(time, duration) / duration)
                                    : nz.lowpass;
      lp += OnePoleCoeff(cut, rate_) * (v - lp);
      v = lp;
    }
    if (nz.highpass > 0) {
      float out = hpA * (hpOut + v - hpIn);
      hpIn = v;
      hpOut = out;
      v = out;
    }
    Put(s0 + i, v * nz.amp * Envelope(time, duration, nz.attack, nz.decay, 0, nz.release));
  }
}

Sound Track::Finish(float peak) {
  for (float& v : buf_) v = std::tanh(v * 1.2f);
  if (wrap_) {
    double mean = 0;
    for (float v : buf_) mean += v;
    mean /= static_cast<double>(std::max<size_t>(1, buf_.size()));
    for (float& v : buf_) v -= static_cast<float>(mean);
  } else {
    const float r = std::exp(static_cast<float>(-kTwoPi) * 10.0f / static_cast<float>(rate_));
    float in = 0, out = 0;
    for (float& v : buf_) {
      out = v - in + r * out;
      in = v;
      v = out;
    }
  }
  float m = 0;
  for (float v : buf_) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (float& v : buf_) v *= peak / m;
  return {buf_, rate_};
}

}  // namespace asset_gen
