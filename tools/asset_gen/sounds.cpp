// Interface and effect sounds, and the tables that say which index plays which.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/asset_gen/audio.h"
#include "tools/asset_gen/mastering.h"
#include "tools/asset_gen/music.h"
#include "tools/asset_gen/synth.h"

namespace asset_gen {

namespace {

using Sfx = Sound;

// --- Interface -----------------------------------------------------------------------------

Sfx Click() {
  Track m(0.08f);
  m.Add(MakeTone(1400, 1000, Wave::kSine, 0.6f, 0.02f), 0, 0.08f);
  m.Add(MakeNoise(0.25f, 0.006f, 0, 0, 2000, 1), 0, 0.02f);
  return m.Finish(0.7f);
}

Sfx Back() {
  Track m(0.2f);
  m.Add(MakeTone(700, 620, Wave::kTriangle, 0.5f, 0.05f), 0, 0.08f);
  m.Add(MakeTone(520, 440, Wave::kTriangle, 0.5f, 0.06f), 0.07f, 0.12f);
  return m.Finish(0.7f);
}

Sfx Pop() {
  Track m(0.12f);
  m.Add(MakeTone(320, 980, Wave::kSine, 0.7f, 0.04f), 0, 0.12f);
  return m.Finish(0.75f);
}

Sfx Coin() {
  Track m(0.45f);
  // Bells ring out: long releases.
  Tone a = MakeTone(Midi(91), 0, Wave::kTriangle, 0.4f, 0.12f);
  a.release = 0.3f;
  m.Add(a, 0, 0.45f);
  Tone b = MakeTone(Midi(96), 0, Wave::kSine, 0.35f, 0.15f);
  b.release = 0.3f;
  m.Add(b, 0.06f, 0.39f);
  m.Add(MakeTone(Midi(103), 0, Wave::kSine, 0.12f, 0.08f), 0.06f, 0.3f);
  return m.Finish(0.75f);
}

Sfx Fanfare() {
  Track m(1.6f);
  const float notes[4] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    Tone t = MakeTone(Midi(notes[i]), 0, Wave::kPulse25, 0.22f, 0.2f);
    t.lowpass = 3500;
    m.Add(t, static_cast<float>(i) * 0.11f, 0.3f);
    m.Add(MakeTone(Midi(notes[i]), 0, Wave::kTriangle, 0.3f, 0.25f), static_cast<float>(i) * 0.11f,
          0.3f);
  }
  for (float n : {72.0f, 76.0f, 79.0f, 84.0f, 88.0f}) {
    Tone t = MakeTone(Midi(n), 0, Wave::kTriangle, 0.22f, 0.6f);
    t.sustain = 0.3f;
    t.release = 0.4f;
    t.vibratoHz = 5.5f;
    t.vibratoDepth = 0.006f;
    m.Add(t, 0.46f, 1.1f);
  }
  m.Add(MakeNoise(0.2f, 0.5f, 0, 0, 6000, 3), 0.46f, 1.0f);
  return m.Finish(0.85f);
}

Sfx LoseSting() {
  Track m(1.5f);
  const float notes[4] = {67, 66, 65, 64};
  for (int i = 0; i < 4; ++i) {
    Tone t = MakeTone(Midi(notes[i]), i == 3 ? Midi(notes[i]) * 0.94f : 0, Wave::kSaw, 0.45f, 0.5f);
    t.sustain = 0.6f;
    t.lowpass = 1400;
    t.vibratoHz = i == 3 ? 6 : 0;
    t.vibratoDepth = i == 3 ? 0.02f : 0;
    t.release = 0.08f;
    m.Add(t, static_cast<float>(i) * 0.28f, i == 3 ? 0.65f : 0.26f);
  }
  return m.Finish(0.8f);
}

// --- Effects -------------------------------------------------------------------------------

Sfx BandStretch() {
  Track m(0.4f);
  Tone t = MakeTone(110, 210, Wave::kSaw, 0.5f, 0.4f);
  t.attack = 0.05f;
  t.sustain = 0.5f;
  t.lowpass = 900;
  t.vibratoHz = 28;
  t.vibratoDepth = 0.03f;
  t.release = 0.2f;  // the creak relaxes rather than stops
  m.Add(t, 0, 0.4f);
  Noise n = MakeNoise(0.08f, 0.3f, 2000, 0, 400, 5);
  n.attack = 0.05f;
  n.release = 0.15f;
  m.Add(n, 0, 0.35f);
  return m.Finish(0.6f);
}

Sfx EnemyDestroyed() {
  Track m(0.7f);
  // Spring "sproing" of a gremlin's wind-up key letting go, then a clatter of parts.
  Tone spring = MakeTone(900, 180, Wave::kSquare, 0.3f, 0.25f);
  spring.vibratoHz = 22;
  spring.vibratoDepth = 0.05f;
  spring.lowpass = 3000;
  m.Add(spring, 0, 0.4f);
  m.Add(MakeTone(260, 520, Wave::kSine, 0.5f, 0.03f), 0, 0.08f);
  for (int i = 0; i < 6; ++i) {
    float t0 = 0.18f + static_cast<float>(i) * 0.07f + static_cast<float>(i % 2) * 0.02f;
    m.Add(MakeTone(1800.0f + static_cast<float>(i * 330), 0, Wave::kSine, 0.15f, 0.02f), t0, 0.06f);
    m.Add(MakeNoise(0.18f, 0.01f, 0, 0, 3000, 10 + i), t0, 0.03f);
  }
  return m.Finish(0.8f);
}

Sfx Knock(float f, float noiseLp, unsigned seed) {
  Track m(0.2f);
  m.Add(MakeTone(f, f * 0.9f, Wave::kSine, 0.6f, 0.04f), 0, 0.2f);
  m.Add(MakeTone(f * 1.52f, 0, Wave::kSine, 0.3f, 0.025f), 0, 0.12f);
  m.Add(MakeNoise(0.45f, 0.02f, noiseLp, noiseLp * 0.5f, 150, seed), 0, 0.1f);
  return m.Finish(0.75f);
}

Sfx WoodBreak() {
  Track m(0.6f);
  const float at[5] = {0, 0.05f, 0.12f, 0.2f, 0.3f};
  for (int i = 0; i < 5; ++i) {
    m.Add(MakeNoise(0.6f - static_cast<float>(i) * 0.08f, 0.03f, 3500, 1200, 200, 20 + i), at[i],
          0.12f);
    m.Add(MakeTone(180.0f - static_cast<float>(i * 15), 120, Wave::kTriangle, 0.35f, 0.05f), at[i],
          0.12f);
  }
  return m.Finish(0.85f);
}

Sfx StoneImpact() {
  Track m(0.22f);
  m.Add(MakeNoise(0.7f, 0.04f, 900, 300, 40, 30), 0, 0.2f);
  m.Add(MakeTone(140, 90, Wave::kSine, 0.6f, 0.05f), 0, 0.2f);
  return m.Finish(0.8f);
}

Sfx StoneBreak() {
  Track m(0.8f);
  m.Add(MakeNoise(0.6f, 0.25f, 700, 150, 30, 31), 0, 0.8f);
  m.Add(MakeTone(80, 45, Wave::kSine, 0.6f, 0.2f), 0, 0.6f);
  for (int i = 0; i < 14; ++i) {
    float t0 = 0.05f + static_cast<float>(i) * 0.045f + static_cast<float>(i * 37 % 11) * 0.004f;
    m.Add(MakeNoise(0.35f * (1 - static_cast<float>(i) / 16.0f), 0.012f, 2500, 0, 300, 40 + i), t0,
          0.04f);
  }
  return m.Finish(0.85f);
}

// Glass and ice ring up to the top of the band: written at the high rate.
Sfx Ting(const std::vector<float>& partials, float decay, float len) {
  Track m(len, false, kHighRate);
  for (size_t i = 0; i < partials.size(); ++i)
    m.Add(MakeTone(partials[i], 0, Wave::kSine, 0.4f / (1 + static_cast<float>(i) * 0.6f),
                   decay / (1 + static_cast<float>(i) * 0.4f)),
          0, len);
  m.Add(MakeNoise(0.25f, 0.006f, 0, 0, 4000, 50), 0, 0.02f);
  return m.Finish(0.7f);
}

Sfx Shatter(unsigned seed, float base, float len) {
  Track m(len, false, kHighRate);
  m.Add(MakeNoise(0.5f, 0.12f, 0, 0, 2500, seed), 0, len * 0.6f);
  for (int i = 0; i < 12; ++i) {
    float t0 = static_cast<float>(i) * len * 0.05f + static_cast<float>(i * 53 % 7) * 0.006f;
    float f = base * (1 + static_cast<float>((i * 7919 + seed) % 13) * 0.11f);
    m.Add(MakeTone(f, 0, Wave::kSine, 0.25f, 0.05f), t0, 0.2f);
    m.Add(MakeTone(f * 2.7f, 0, Wave::kSine, 0.1f, 0.03f), t0, 0.12f);
  }
  return m.Finish(0.8f);
}

// The pieces of worlds 7 to 9: a rubber block's boing and snap, a balloon's pop, an ice box's
// knock.
Sfx RubberBoing() {
  Track m(0.4f);
  Tone boing = MakeTone(150, 380, Wave::kSine, 0.7f, 0.16f);
  boing.vibratoHz = 16;
  boing.vibratoDepth = 0.05f;
  m.Add(boing, 0, 0.3f);
  m.Add(MakeTone(90, 70, Wave::kTriangle, 0.4f, 0.04f), 0, 0.1f);
  return m.Finish(0.8f);
}

// Breaks carry their weight over a while (not in one click), so that the group's loudness is
// reached under the peak ceiling.
Sfx RubberSnap() {
  Track m(0.55f);
  m.Add(MakeNoise(0.3f, 0.03f, 0, 0, 900, 90), 0, 0.08f);
  Tone twang = MakeTone(520, 110, Wave::kSaw, 0.45f, 0.3f);
  twang.lowpass = 1800;
  m.Add(twang, 0.01f, 0.45f);
  m.Add(MakeTone(260, 80, Wave::kTriangle, 0.35f, 0.2f), 0.01f, 0.4f);
  return m.Finish(0.85f);
}

Sfx BalloonPop() {
  Track m(0.55f);
  m.Add(MakeNoise(0.35f, 0.015f, 0, 0, 700, 91), 0, 0.04f);
  m.Add(MakeTone(110, 55, Wave::kSine, 0.5f, 0.1f), 0, 0.2f);
  m.Add(MakeNoise(0.55f, 0.3f, 2500, 600, 150, 92), 0.03f, 0.45f);  // the air rushing out
  return m.Finish(0.85f);
}

Sfx IceKnock() {
  Track m(0.25f, false, kHighRate);
  m.Add(MakeTone(880, 820, Wave::kSine, 0.55f, 0.035f), 0, 0.2f);
  m.Add(MakeTone(2150, 0, Wave::kSine, 0.25f, 0.025f), 0, 0.15f);
  m.Add(MakeNoise(0.35f, 0.01f, 0, 0, 2500, 93), 0, 0.03f);
  return m.Finish(0.75f);
}

Sfx Explosion() {
  Track m(1.6f);
  Noise body = MakeNoise(0.9f, 0.35f, 4000, 150, 20, 60);
  m.Add(body, 0, 1.6f);
  m.Add(MakeTone(70, 28, Wave::kSine, 0.9f, 0.35f), 0, 1.2f);
  m.Add(MakeNoise(0.5f, 0.02f, 0, 0, 1500, 61), 0, 0.06f);
  return m.Finish(0.95f);
}

Sfx Launch(bool boosted) {
  float len = boosted ? 0.8f : 0.5f;
  Track m(len);
  Tone twang = MakeTone(190, 150, Wave::kTriangle, 0.6f, 0.12f);
  twang.vibratoHz = 14;
  twang.vibratoDepth = 0.04f;
  m.Add(twang, 0, 0.35f);
  Noise w = MakeNoise(0.5f, 0.2f, 800, 4000, 300, boosted ? 71 : 70);
  w.attack = 0.08f;
  w.release = 0.2f;  // the whoosh trails off with the character
  m.Add(w, 0.02f, len - 0.02f);
  if (boosted) {
    m.Add(MakeTone(60, 35, Wave::kSine, 0.8f, 0.25f), 0, 0.6f);
    Tone rise = MakeTone(300, 1400, Wave::kSaw, 0.18f, 0.4f);
    rise.lowpass = 2500;
    rise.sustain = 0.4f;
    m.Add(rise, 0.05f, 0.6f);
  }
  return m.Finish(0.85f);
}

Sfx Sparkle(const std::vector<float>& notes, float step, Wave w) {
  Track m(step * static_cast<float>(notes.size()) + 0.35f);
  for (size_t i = 0; i < notes.size(); ++i) {
    m.Add(MakeTone(Midi(notes[i]), 0, w, 0.4f, 0.1f), static_cast<float>(i) * step, 0.35f);
    m.Add(MakeTone(Midi(notes[i] + 12), 0, Wave::kSine, 0.12f, 0.06f), static_cast<float>(i) * step,
          0.2f);
  }
  return m.Finish(0.7f);
}

Sfx Ability2() {
  Track m(0.6f);
  m.Add(MakeTone(1600, 420, Wave::kSine, 0.45f, 0.5f), 0, 0.45f);
  m.Add(MakeTone(180, 300, Wave::kSine, 0.6f, 0.04f), 0.42f, 0.16f);
  m.Add(MakeNoise(0.3f, 0.03f, 2500, 0, 200, 80), 0.42f, 0.1f);
  return m.Finish(0.8f);
}

Sfx Ability3() {
  Track m(0.4f);
  for (int i = 0; i < 3; ++i) {
    m.Add(MakeTone(350.0f + static_cast<float>(i * 160), 900.0f + static_cast<float>(i * 260),
                   Wave::kSine, 0.6f, 0.035f),
          static_cast<float>(i) * 0.08f, 0.1f);
  }
  return m.Finish(0.8f);
}

Sfx PowerBoost() {
  Track m(0.75f);
  Tone t = MakeTone(180, 820, Wave::kSaw, 0.45f, 0.7f);
  t.sustain = 0.6f;
  t.lowpass = 2200;
  t.vibratoHz = 12;
  t.vibratoDepth = 0.02f;
  t.attack = 0.02f;
  t.release = 0.25f;
  m.Add(t, 0, 0.7f);
  Tone ping = MakeTone(Midi(84), 0, Wave::kTriangle, 0.25f, 0.12f);
  ping.release = 0.2f;
  m.Add(ping, 0.55f, 0.2f);
  return m.Finish(0.8f);
}

Sfx Ability1() {
  Track m(0.45f);
  Tone t = MakeTone(380, 1700, Wave::kSine, 0.5f, 0.4f);
  t.sustain = 0.5f;
  t.release = 0.2f;
  m.Add(t, 0, 0.35f);
  Noise n = MakeNoise(0.35f, 0.2f, 1000, 6000, 500, 91);
  n.attack = 0.1f;
  n.release = 0.15f;
  m.Add(n, 0, 0.45f);
  return m.Finish(0.8f);
}

Sfx Ability4() {
  Track m(0.6f);
  for (int i = 0; i < 8; ++i) {
    float t0 = static_cast<float>(i) * 0.035f;
    m.Add(MakeTone(500.0f + static_cast<float>((i % 4) * 140),
                   1300.0f + static_cast<float>((i % 3) * 200), Wave::kSine, 0.4f, 0.03f),
          t0, 0.08f);
  }
  m.Add(MakeNoise(0.2f, 0.2f, 0, 0, 5000, 92), 0.05f, 0.45f);
  return m.Finish(0.8f);
}

// Power-up 4: the whistle of a bomb falling from the sky for 0.8 s (its blast is the tank's).
Sfx BombWhistle() {
  Track m(0.9f);
  Tone fall = MakeTone(1900, 520, Wave::kSine, 0.5f, 2.0f);
  fall.sustain = 0.8f;
  fall.attack = 0.05f;
  fall.vibratoHz = 7;
  fall.vibratoDepth = 0.01f;
  fall.release = 0.15f;
  m.Add(fall, 0, 0.8f);
  Noise air = MakeNoise(0.12f, 0.6f, 3000, 1200, 400, 95);
  air.attack = 0.1f;
  m.Add(air, 0, 0.8f);
  return m.Finish(0.8f);
}

// Power-up 5: a ground quake's rumble for its 2 s, a low roar that throbs with the shaking.
Sfx QuakeRumble() {
  Track m(2.2f);
  for (int i = 0; i < 10; ++i) {  // one throb per swing back and forth (0.2 s)
    Noise thud = MakeNoise(0.55f, 0.12f, 260, 120, 25, 96 + static_cast<unsigned>(i));
    thud.attack = 0.03f;
    m.Add(thud, static_cast<float>(i) * 0.2f, 0.2f);
  }
  Tone low = MakeTone(46, 38, Wave::kSine, 0.55f, 3.0f);
  low.sustain = 0.7f;
  low.attack = 0.15f;
  low.vibratoHz = 5;
  low.vibratoDepth = 0.06f;
  low.release = 0.3f;
  m.Add(low, 0, 2.0f);
  m.Add(MakeNoise(0.25f, 0.8f, 700, 150, 60, 107), 0, 2.0f);  // grit of the ground
  return m.Finish(0.85f);
}

// Pick chirp per character kind: a two- or three-note "voice" that fits its shape.
Sfx Pick(int kind) {
  switch (kind) {
    case 0:
      return Sparkle({72, 76}, 0.08f, Wave::kSine);
    case 1:
      return Sparkle({79, 84, 91}, 0.04f, Wave::kPulse25);
    case 2:
      return Sparkle({69, 62}, 0.1f, Wave::kTriangle);
    case 3:
      return Sparkle({76, 79, 83}, 0.06f, Wave::kTriangle);
    case 4:
      return Sparkle({83, 86, 83, 86}, 0.045f, Wave::kSquare);
    default: {
      Track m(0.45f);
      m.Add(MakeTone(70, 50, Wave::kSine, 0.7f, 0.15f), 0, 0.3f);
      m.Add(MakeNoise(0.3f, 0.1f, 500, 200, 0, 93), 0, 0.2f);
      m.Add(MakeTone(Midi(64), Midi(67), Wave::kTriangle, 0.4f, 0.12f), 0.1f, 0.35f);
      return m.Finish(0.8f);
    }
  }
}

// Integrated loudness of each group, every one within reach of its members under the peak
// ceiling (a group would sit lower otherwise). In play the music sits under the effects: the
// gameplay music plays at 0.7 and the effects 4 dB under their files, which leaves breaks,
// blasts and abilities a few dB over the music and soft impacts under it.
const std::vector<LoudnessGroup> kGroups = {
    {"interface", -19.0}, {"picks", -18.0},   {"impacts", -19.0},
    {"breaks", -17.0},    {"effects", -18.0}, {"music", -20.0},
};

// One row of an index table. make holds the recipe rather than the finished sound, so building a
// table renders nothing; an empty slot has a null make, which must not be called.
struct Entry {
  std::string name;  // "" : an empty slot of the table
  std::function<Sfx()> make;
  std::string what;
  std::string group;
};

// Renders the entries in order and appends them to out. Empty slots are dropped, which keeps their
// null make from being called, so a position in out is not a table index.
void Plan(std::vector<PlannedSound>& out, const std::vector<Entry>& entries) {
  for (const Entry& e : entries)
    if (!e.name.empty()) out.push_back({e.name, e.make(), e.what, e.group});
}

// Writes one Markdown row per entry without rendering anything. Empty slots keep their row, so the
// printed number stays the entry's position plus first, which lets several lists continue one
// table.
std::string Table(const std::vector<Entry>& entries, size_t first = 0) {
  std::string rows;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    rows += "| " + std::to_string(first + i) + " | " +
            (e.name.empty() ? "(empty)" : "`" + e.name + "`") + " | " + e.what + " |\n";
  }
  return rows;
}

}  // namespace

bool MakeSounds(Catalog& cat, std::string& tables) {
  const std::vector<Entry> ui = {
      {"ui_click", Click, "button click (also the menu's)", "interface"},
      {"ui_back", Back, "back / close (also the menu's), leaving a level", "interface"},
      {"ui_pop", Pop, "pop: the pause panel appears", "interface"},
      {"ui_coin", Coin, "coin counted on the result screen, charge bought", "interface"},
      {"ui_fanfare", Fanfare, "result screen opens", "interface"},
      {"ui_lose", LoseSting, "lose panel has slid in", "interface"},
  };
  const std::vector<Entry> fx = {
      {"", nullptr, "not played", ""},
      {"fx_band_stretch", BandStretch, "band creak when a loaded character enters the band zone",
       "effects"},
      {"fx_enemy_destroyed", EnemyDestroyed, "enemy destroyed (spring and clatter)", "effects"},
      {"wood_impact", [] { return Knock(230, 2500, 100); }, "wood block hit (audioImpacto)",
       "impacts"},
      {"wood_break", WoodBreak, "wood block breaks (audioexplosion)", "breaks"},
      {"stone_impact", StoneImpact, "stone block hit", "impacts"},
      {"stone_break", StoneBreak, "stone block breaks", "breaks"},
      {"glass_impact",
       [] {
         return Ting({2350, 3610, 5120}, 0.12f, 0.35f);
       },
       "glass block hit", "impacts"},
      {"glass_break", [] { return Shatter(110, 2200, 0.8f); }, "glass block breaks", "breaks"},
      {"fx_explosion", Explosion, "explosion: ability 5, fragment hit, tank", ""},
      {"ice_impact",
       [] {
         return Ting({1760, 2650, 4100}, 0.07f, 0.25f);
       },
       "ice block hit", "impacts"},
      {"fx_launch", [] { return Launch(false); }, "character launched", "effects"},
      {"ice_break", [] { return Shatter(120, 1500, 0.65f); }, "ice block breaks", "breaks"},
      {"fx_trajectory",
       [] {
         return Sparkle({76, 79, 83, 88}, 0.06f, Wave::kSine);
       },
       "trajectory power-up on", "effects"},
      {"fx_ability2", Ability2, "ability 2 (fragment and dive)", "effects"},
      {"fx_ability3", Ability3, "ability 3 (triple shot)", "effects"},
      {"fx_launch_boosted", [] { return Launch(true); }, "launch with the power boost", "effects"},
      {"fx_power_boost", PowerBoost, "power boost on", "effects"},
      {"", nullptr, "not played", ""},
      {"fx_ability1", Ability1, "ability 1 (speed-up)", "effects"},
      {"fx_ability4", Ability4, "ability 4 (eight-way burst)", "effects"},
  };
  std::vector<Entry> picks;
  for (int k = 0; k < 6; ++k)
    picks.push_back({"pick_kind" + std::to_string(k), [k] { return Pick(k); },
                     "character of kind " + std::to_string(k) + " loaded into the slingshot",
                     "picks"});

  // After the picks: the effects of power-ups 4 and 5.
  const std::vector<Entry> powerUps = {
      {"fx_powerup_bomb", BombWhistle, "power-up 4: the bomb whistles down (its blast is 9)",
       "effects"},
      {"fx_powerup_quake", QuakeRumble, "power-up 5: the ground quake rumbles", "effects"},
  };

  // After them: the sounds of the pieces of worlds 7 to 9.
  const std::vector<Entry> worldPieces = {
      {"rubber_impact", RubberBoing, "rubber block hit (kind 13)", "impacts"},
      {"rubber_break", RubberSnap, "rubber block breaks", "breaks"},
      {"balloon_pop", BalloonPop, "floating crate breaks: its balloon pops (kind 14)", "breaks"},
      {"ice_knock", IceKnock, "ice box hit (kind 15)", "impacts"},
  };

  std::vector<PlannedSound> planned;
  Plan(planned, ui);
  Plan(planned, fx);
  Plan(planned, picks);
  Plan(planned, powerUps);
  Plan(planned, worldPieces);
  for (PlannedSound& m : MakeMusic("music")) planned.push_back(std::move(m));
  const bool ok = Master(planned, kGroups);
  for (const PlannedSound& p : planned) cat.Sound(p.name, p.sound, p.what);

  tables =
      "## audios[i] (interface sounds, `AudiosUI`)\n\n| i | sound | played when "
      "|\n|---|---|---|\n" +
      Table(ui) +
      "\n## audiosEfectos[i] (effect sounds, `AudioEfectos`)\n\n| i | sound | played when "
      "|\n|---|---|---|\n" +
      Table(fx) + Table(picks, fx.size()) + Table(powerUps, fx.size() + picks.size()) +
      Table(worldPieces, fx.size() + picks.size() + powerUps.size()) +
      "\nBlock looks: wood kinds 0 and 1 use audioImpacto 3 / audioexplosion 4, stone kinds 2, "
      "5 and 6 and the steel kinds 8 and 9 use 5 / 6, glass kinds 3 and 7 use 7 / 8, ice kind 4 "
      "uses 10 / 12; the shelves 10 to 12 those of their planks; rubber kind 13 uses 29 / 30, "
      "the floating crate 14 uses 3 / 31 and the ice box 15 uses 32 / 12. The slots marked (empty) "
      "hold `null` in `config.json`.\n"
      "\n## Loudness\n\nEach group is levelled to one integrated loudness (LUFS); "
      "`--check-content` fails when a group spreads more than 3 dB. Impacts and breaks are "
      "played quieter for soft contacts.\n\n| group | LUFS | sounds |\n|---|---|---|\n";
  for (const LoudnessGroup& g : kGroups) {
    std::string names;
    for (const PlannedSound& p : planned)
      if (p.group == g.name) names += (names.empty() ? "`" : ", `") + p.name + "`";
    char lufs[16];
    std::snprintf(lufs, sizeof lufs, "%.1f", g.lufs);
    tables += "| " + g.name + " | " + lufs + " | " + names + " |\n";
  }
  tables += "\nMusic (seamless loops): `music/menu.wav` (calm), `music/play.wav` (upbeat).\n";
  return ok;
}

}  // namespace asset_gen
