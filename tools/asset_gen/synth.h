// Sound building blocks: tones with pitch glides, filtered noise, envelopes, all mixed
// into a float buffer at the track's sample rate. Every note ends in a decaying tail; a
// one-shot's buffer grows to hold the tails, a loop's buffer wraps so tails that run past the
// end continue at the start, which makes music loops seamless.
#pragma once

#include <vector>

#include "tools/asset_gen/wav.h"

namespace asset_gen {

// Every wave but the sine is read from band-limited tables: no harmonic reaches past 0.45 of
// the sample rate, so nothing folds back as aliasing, and none but the sine family carries a
// constant (DC) part.
enum class Wave { kSine, kTriangle, kSquare, kSaw, kPulse25 };

struct Tone {
  float freq = 440;   // Hz at the start
  float freqEnd = 0;  // Hz at the end (0: no glide); the glide is exponential
  Wave wave = Wave::kSine;
  float amp = 0.5f;
  float attack = 0.005f;  // seconds
  float decay = 0.2f;     // time constant of the exponential fall after the attack (s)
  float sustain = 0.0f;   // level the fall settles to (0..1)
  // After the note's end the level keeps falling, exponentially, by 60 dB over this long (s):
  // a note decays instead of being cut.
  float release = 0.12f;
  float vibratoHz = 0, vibratoDepth = 0;  // depth as a frequency ratio, e.g. 0.01
  float lowpass = 0;                      // one-pole cutoff in Hz, 0 = off
};

struct Noise {
  float amp = 0.5f;
  float attack = 0.002f, decay = 0.1f;
  float release = 0.06f;              // 60 dB exponential fall after the end (s)
  float lowpass = 0, lowpassEnd = 0;  // swept one-pole low-pass (Hz), 0 = off
  float highpass = 0;                 // one-pole high-pass (Hz), 0 = off
  unsigned seed = 1;
};

// A finished sound: mono samples (1 = full scale) at `rate` Hz.
struct Sound {
  std::vector<float> samples;
  int rate = kSampleRate;
};

class Track {
 public:
  // A buffer of `seconds` at `rate` Hz; with `wrap` writes past the end continue at the start,
  // without it the buffer grows to take them.
  explicit Track(float seconds, bool wrap = false, int rate = kSampleRate);

  void Add(const Tone& t, float start, float duration);
  void Add(const Noise& n, float start, float duration);

  // A gentle saturation, the constant (DC) part taken out (a loop loses its mean, a one-shot
  // passes a 10 Hz high-pass so its ends stay at rest), then scaled so the loudest sample
  // reaches `peak`.
  Sound Finish(float peak = 0.89f);

 private:
  void Put(long i, float v);
  std::vector<float> buf_;
  bool wrap_;
  int rate_;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float Midi(float note);

// A tone gliding from `freq` to `freqEnd` (0: no glide), the rest of its fields as declared.
Tone MakeTone(float freq, float freqEnd, Wave wave, float amp, float decay);
// Noise through a low-pass swept from `lowpass` to `lowpassEnd` and a high-pass (0: off), the
// rest of its fields as declared.
Noise MakeNoise(float amp, float decay, float lowpass, float lowpassEnd, float highpass,
                unsigned seed);

}  // namespace asset_gen
