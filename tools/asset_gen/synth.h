// Sound building blocks: tones with pitch glides, filtered noise, envelopes, all mixed
// into a float buffer at kSampleRate. A buffer may wrap (loops) so note tails that run
// past the end continue at the start, which makes music loops seamless.
#pragma once

#include <vector>

namespace asset_gen {

enum class Wave { kSine, kTriangle, kSquare, kSaw, kPulse25 };

struct Tone {
  float freq = 440;   // Hz at the start
  float freqEnd = 0;  // Hz at the end (0: no glide); the glide is exponential
  Wave wave = Wave::kSine;
  float amp = 0.5f;
  float attack = 0.005f;  // seconds
  float decay = 0.2f;     // time constant of the exponential fall after the attack (s)
  float sustain = 0.0f;   // level the fall settles to (0..1)
  float release = 0.02f;  // fade at the end of the note (s)
  float vibratoHz = 0, vibratoDepth = 0;  // depth as a frequency ratio, e.g. 0.01
  float lowpass = 0;                      // one-pole cutoff in Hz, 0 = off
};

struct Noise {
  float amp = 0.5f;
  float attack = 0.002f, decay = 0.1f;
  float lowpass = 0, lowpassEnd = 0;  // swept one-pole low-pass (Hz), 0 = off
  float highpass = 0;                 // one-pole high-pass (Hz), 0 = off
  unsigned seed = 1;
};

class Track {
 public:
  // A buffer of `seconds`; with `wrap` writes past the end continue at the start.
  Track(float seconds, bool wrap = false);

  void Add(const Tone& t, float start, float duration);
  void Add(const Noise& n, float start, float duration);

  // Scales so the loudest sample reaches `peak`, after a gentle saturation.
  std::vector<float> Finish(float peak = 0.89f);

 private:
  void Put(long i, float v);
  std::vector<float> buf_;
  bool wrap_;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float Midi(float note);

}  // namespace asset_gen
