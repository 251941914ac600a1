// Two music loops written as chord charts and melodies on an eighth-note grid, played
// by a few synth voices into a wrapping buffer so the loop point is seamless.
#include "tools/asset_gen/music.h"

#include <sstream>
#include <string>
#include <vector>

#include "tools/asset_gen/synth.h"

namespace asset_gen {

namespace {

struct Chord {
  int root;  // MIDI note of the root in octave 3
  bool minor;
};

struct Song {
  float bpm;
  std::vector<Chord> bars;
  std::vector<std::string> melody;  // one line per bar: 8 tokens, MIDI note, "-" hold, "." rest
};

// Triad notes of a chord starting at `octaveBase` (MIDI of a C).
std::vector<int> Triad(Chord c, int shift) {
  return {c.root + shift, c.root + (c.minor ? 3 : 4) + shift, c.root + 7 + shift};
}

struct Note {
  int midi;
  int start, length;  // in eighths
};

std::vector<Note> ParseMelody(const std::vector<std::string>& bars) {
  std::vector<Note> out;
  int slot = 0;
  for (const std::string& bar : bars) {
    std::istringstream in(bar);
    std::string tok;
    while (in >> tok) {
      if (tok == "-") {
        if (!out.empty() && out.back().start + out.back().length == slot) out.back().length++;
      } else if (tok != ".") {
        out.push_back({std::stoi(tok), slot, 1});
      }
      ++slot;
    }
  }
  return out;
}

void Kick(Track& m, float t, float amp) {
  m.Add(MakeTone(130, 42, Wave::kSine, amp, 0.12f), t, 0.3f);
}

void Snare(Track& m, float t, float amp, unsigned seed) {
  m.Add(MakeNoise(amp, 0.07f, 7000, 0, 900, seed), t, 0.2f);
  m.Add(MakeTone(210, 160, Wave::kSine, amp * 0.5f, 0.04f), t, 0.1f);
}

void Hat(Track& m, float t, float amp, unsigned seed) {
  m.Add(MakeNoise(amp, 0.018f, 0, 0, 6000, seed), t, 0.06f);
}

Tone Voice(Wave w, float midi, float amp, float decay, float sustain, float lowpass) {
  Tone t = MakeTone(Midi(midi), 0, w, amp, decay);
  t.sustain = sustain;
  t.lowpass = lowpass;
  t.release = 0.06f;
  return t;
}

Sound Menu() {
  Song s{80,
         {{53, false},
          {57, true},
          {58, false},
          {48, false},
          {53, false},
          {50, true},
          {55, true},
          {48, false}},
         {"72 - - - 69 - 72 -", "76 - - - 72 - - -", "74 - - - 70 - 74 -", "72 - - - - - . .",
          "69 - 72 - 77 - - -", "76 - 74 - 69 - - -", "70 - 74 - 72 - 70 -", "67 - - - 72 - - ."}};
  float eighth = 30.0f / s.bpm, bar = eighth * 8;
  Track m(bar * static_cast<float>(s.bars.size()), true);
  for (size_t b = 0; b < s.bars.size(); ++b) {
    float t0 = static_cast<float>(b) * bar;
    Chord c = s.bars[b];
    // Soft pad holding the chord for the whole bar.
    for (int n : Triad(c, 12)) {
      Tone pad = Voice(Wave::kSaw, static_cast<float>(n), 0.05f, 1.0f, 0.7f, 900);
      pad.attack = 0.4f;
      pad.release = 0.5f;
      pad.vibratoHz = 0.3f;
      pad.vibratoDepth = 0.003f;
      m.Add(pad, t0, bar + 0.3f);
    }
    // Bass: root on 1, fifth on 3.
    m.Add(Voice(Wave::kTriangle, static_cast<float>(c.root - 12), 0.28f, 0.5f, 0.3f, 0), t0,
          eighth * 4);
    m.Add(Voice(Wave::kTriangle, static_cast<float>(c.root - 5), 0.22f, 0.5f, 0.3f, 0),
          t0 + eighth * 4, eighth * 4);
    // Music-box arpeggio of the chord.
    std::vector<int> tri = Triad(c, 24);
    const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int i = 0; i < 8; ++i) {
      Tone bell = Voice(Wave::kSine, static_cast<float>(tri[order[i]]), 0.07f, 0.25f, 0, 0);
      m.Add(bell, t0 + static_cast<float>(i) * eighth, eighth * 2.5f);
      m.Add(Voice(Wave::kSine, static_cast<float>(tri[order[i]] + 12), 0.02f, 0.1f, 0, 0),
            t0 + static_cast<float>(i) * eighth, eighth);
    }
    // Light percussion: shaker on the off-beats, a soft kick on the first beat.
    for (int i = 0; i < 8; ++i)
      if (i % 2)
        Hat(m, t0 + static_cast<float>(i) * eighth, 0.05f, 300 + static_cast<unsigned>(b * 8 + i));
    Kick(m, t0, 0.25f);
  }
  for (const Note& n : ParseMelody(s.melody)) {
    Tone lead = Voice(Wave::kTriangle, static_cast<float>(n.midi), 0.2f, 0.6f, 0.45f, 2500);
    lead.attack = 0.02f;
    lead.vibratoHz = 5;
    lead.vibratoDepth = 0.004f;
    lead.release = 0.15f;
    m.Add(lead, static_cast<float>(n.start) * eighth, static_cast<float>(n.length) * eighth);
  }
  return m.Finish(0.8f);
}

Sound Play() {
  const std::vector<std::string> phrase = {
      "76 - 79 - 76 74 72 -",   "74 - 71 - 74 76 74 -", "72 - 76 - 81 - 79 76",
      "77 - - 76 74 - 72 -",    "76 - 79 - 84 - 83 79", "81 - 79 - 74 - 79 -",
      "77 76 74 72 74 - 76 77", "79 - - - 74 - - .",
  };
  Song s{128, {}, phrase};
  const Chord chart[8] = {{48, false}, {55, false}, {57, true},  {53, false},
                          {48, false}, {55, false}, {53, false}, {55, false}};
  for (int r = 0; r < 2; ++r)
    for (Chord c : chart) s.bars.push_back(c);
  // Second pass: same tune, its last bar turned to lead back into the first.
  s.melody.insert(s.melody.end(), phrase.begin(), phrase.end() - 1);
  s.melody.push_back("79 - 77 - 76 - 74 -");
  float eighth = 30.0f / s.bpm, bar = eighth * 8;
  Track m(bar * static_cast<float>(s.bars.size()), true);
  for (size_t b = 0; b < s.bars.size(); ++b) {
    float t0 = static_cast<float>(b) * bar;
    Chord c = s.bars[b];
    bool second = b >= 8;
    // Drums: kick on 1 and 3 (plus a push before 3), snare on 2 and 4, eighth hats.
    for (int i : {0, 3, 4}) Kick(m, t0 + static_cast<float>(i) * eighth, i == 3 ? 0.35f : 0.55f);
    for (int i : {2, 6})
      Snare(m, t0 + static_cast<float>(i) * eighth, 0.3f, 500 + static_cast<unsigned>(b * 8 + i));
    for (int i = 0; i < 8; ++i)
      Hat(m, t0 + static_cast<float>(i) * eighth, i % 2 ? 0.14f : 0.08f,
          700 + static_cast<unsigned>(b * 8 + i));
    // Bass: bouncing root and octave eighths.
    for (int i = 0; i < 8; ++i) {
      float n = static_cast<float>(c.root - 12 + ((i % 4 == 2) ? 12 : 0) + (i == 7 ? 7 : 0));
      m.Add(Voice(Wave::kPulse25, n, 0.16f, 0.12f, 0.2f, 700), t0 + static_cast<float>(i) * eighth,
            eighth * 0.9f);
      m.Add(Voice(Wave::kSine, n, 0.18f, 0.2f, 0.3f, 0), t0 + static_cast<float>(i) * eighth,
            eighth * 0.9f);
    }
    // Off-beat chord stabs.
    for (int i = 1; i < 8; i += 2)
      for (int n : Triad(c, 12))
        m.Add(Voice(Wave::kSaw, static_cast<float>(n), 0.045f, 0.08f, 0, 2200),
              t0 + static_cast<float>(i) * eighth, eighth * 0.8f);
    if (second) {
      for (int n : Triad(c, 24)) {
        Tone pad = Voice(Wave::kTriangle, static_cast<float>(n), 0.035f, 1.0f, 0.6f, 0);
        pad.attack = 0.2f;
        pad.release = 0.3f;
        m.Add(pad, t0, bar);
      }
    }
  }
  for (const Note& n : ParseMelody(s.melody)) {
    float dur = static_cast<float>(n.length) * eighth;
    Tone lead = Voice(Wave::kSquare, static_cast<float>(n.midi), 0.11f, 0.25f, 0.5f, 3000);
    lead.vibratoHz = 5.5f;
    lead.vibratoDepth = 0.005f;
    m.Add(lead, static_cast<float>(n.start) * eighth, dur);
    m.Add(Voice(Wave::kTriangle, static_cast<float>(n.midi), 0.14f, 0.3f, 0.5f, 0),
          static_cast<float>(n.start) * eighth, dur);
    if (n.start >= 64) {
      // Harmony a sixth below in the second pass keeps the repeat fresh.
      m.Add(Voice(Wave::kTriangle, static_cast<float>(n.midi - 9), 0.07f, 0.3f, 0.5f, 0),
            static_cast<float>(n.start) * eighth, dur);
    }
  }
  return m.Finish(0.8f);
}

}  // namespace

std::vector<PlannedSound> MakeMusic(const std::string& group) {
  return {
      {"music/menu", Menu(), "menu music loop, calm, 80 BPM, F major, 8 bars", group, true},
      {"music/play", Play(), "gameplay music loop, upbeat, 128 BPM, C major, 16 bars", group, true},
  };
}

}  // namespace asset_gen
