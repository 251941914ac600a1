// The last stage before the sound files are written: each loudness group levelled to one
// integrated loudness, every true peak under the ceiling, and every one-shot checked to have
// died away by its end.
#pragma once

#include <string>
#include <vector>

#include "tools/asset_gen/synth.h"

namespace asset_gen {

struct PlannedSound {
  std::string name;
  Sound sound;
  std::string what;
  std::string group;  // loudness group; "" for a sound levelled on its own (peak only)
  bool loop = false;  // a seamless loop: its end joins its start instead of dying away
};

struct LoudnessGroup {
  std::string name;
  double lufs;  // integrated loudness every member is brought to
};

// Highest true peak in a written file, dBFS.
inline constexpr double kCeilingDbtp = -1.0;
// A group may not spread wider than this (the content check's limit, dB).
inline constexpr double kMaxSpreadDb = 3.0;
// A one-shot's last 30 ms must lie this far under its peak (RMS, dB).
inline constexpr double kTailDb = -45.0;

// Brings every member of a group to the group's loudness, or to the loudest level all of them
// reach under the ceiling when that is lower; scales any other sound down to the ceiling.
// Prints one line per group with its loudness and spread, and one per cut tail. False when a
// group spreads more than kMaxSpreadDb or a one-shot ends loud.
bool Master(std::vector<PlannedSound>& sounds, const std::vector<LoudnessGroup>& groups);

}  // namespace asset_gen
