// Oscillators, noise and one-pole filters.
#include "tools/asset_gen/synth.h"

#include <algorithm>
#include <cmath>

#include "tools/asset_gen/wav.h"

namespace asset_gen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Band-limited step correction (PolyBLEP) so square and saw voices do not alias at 22 kHz.
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double Frac(double v) {
  return v - std::floor(v);
}

// One sample of waveform w at `phase` (cycles); dt is the phase step per sample.
float Osc(Wave w, double phase, double dt) {
  double p = Frac(phase);
  switch (w) {
    case Wave::kSine:
      return static_cast<float>(std::sin(p * kTwoPi));
    case Wave::kTriangle:
      return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::kSquare:
      return static_cast<float>(((p < 0.5 ? 1 : -1) + Blep(p, dt) - Blep(Frac(p + 0.5), dt)) * 0.7);
    case Wave::kPulse25:
      return static_cast<float>(((p < 0.25 ? 1 : -1) + Blep(p, dt) - Blep(Frac(p + 0.75), dt)) *
                                0.7);
    case Wave::kSaw:
      return static_cast<float>((2 * p - 1 - Blep(p, dt)) * 0.7);
  }
  return 0;
}

float Envelope(float t, float duration, float attack, float decay, float sustain, float release) {
  float e;
  if (t < attack) {
    e = t / attack;
  } else {
    float k = decay > 0 ? std::exp(-(t - attack) / decay) : 1.0f;
    e = sustain + (1 - sustain) * k;
  }
  float tail = duration - t;
  if (release > 0 && tail < release) e *= std::max(0.0f, tail / release);
  return e;
}

float OnePoleCoeff(float hz) {
  return 1.0f - std::exp(static_cast<float>(-kTwoPi) * hz / kSampleRate);
}

}  // namespace

float Midi(float note) {
  return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

Track::Track(float seconds, bool wrap)
    : buf_(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0f), wrap_(wrap) {}

void Track::Put(long i, float v) {
  long n = static_cast<long>(buf_.size());
  if (wrap_) {
    i %= n;
  } else if (i >= n) {
    return;
  }
  if (i >= 0) buf_[i] += v;
}

void Track::Add(const Tone& t, float start, float duration) {
  long s0 = std::lround(start * kSampleRate);
  long n = std::lround(duration * kSampleRate);
  double phase = 0;
  float lp = 0, a = t.lowpass > 0 ? OnePoleCoeff(t.lowpass) : 1.0f;
  float ratio = t.freqEnd > 0 ? t.freqEnd / t.freq : 1.0f;
  for (long i = 0; i < n; ++i) {
    float time = static_cast<float>(i) / kSampleRate;
    float f = t.freq * std::pow(ratio, time / duration);
    if (t.vibratoDepth > 0)
      f *= 1 + t.vibratoDepth * std::sin(static_cast<float>(kTwoPi) * t.vibratoHz * time);
    double dt = f / kSampleRate;
    phase += dt;
    float v = Osc(t.wave, phase, dt);
    lp += a * (v - lp);
    Put(s0 + i, lp * t.amp * Envelope(time, duration, t.attack, t.decay, t.sustain, t.release));
  }
}

void Track::Add(const Noise& nz, float start, float duration) {
  long s0 = std::lround(start * kSampleRate);
  long n = std::lround(duration * kSampleRate);
  unsigned s = nz.seed * 747796405u + 2891336453u;
  float lp = 0, hpIn = 0, hpOut = 0;
  float hpA =
      nz.highpass > 0 ? std::exp(static_cast<float>(-kTwoPi) * nz.highpass / kSampleRate) : 0;
  for (long i = 0; i < n; ++i) {
    float time = static_cast<float>(i) / kSampleRate;
    s = s * 1664525u + 1013904223u;
    float v = ((s >> 8) / 8388608.0f) - 1.0f;
    if (nz.lowpass > 0) {
      float cut = nz.lowpassEnd > 0
                      ? nz.lowpass * std::pow(nz.lowpassEnd / nz.lowpass, time / duration)
                      : nz.lowpass;
      lp += OnePoleCoeff(cut) * (v - lp);
      v = lp;
    }
    if (nz.highpass > 0) {
      float out = hpA * (hpOut + v - hpIn);
      hpIn = v;
      hpOut = out;
      v = out;
    }
    Put(s0 + i, v * nz.amp * Envelope(time, duration, nz.attack, nz.decay, 0, 0.01f));
  }
}

std::vector<float> Track::Finish(float peak) {
  float m = 0;
  for (float& v : buf_) {
    v = std::tanh(v * 1.2f);
    m = std::max(m, std::fabs(v));
  }
  if (m > 0) {
    for (float& v : buf_) v *= peak / m;
  }
  return buf_;
}

}  // namespace asset_gen
