// The soak: one long session of the game played in this process through ScriptedGame, the way
// a player moves through it (every tap and drag through the input layer and the widget
// routing): from the menu into levels across every shipped level, shots with abilities,
// pauses, restarts, the next level, exits to the menu and back, the shop, the power-ups and
// the reward video. Resident memory is sampled every so many attempts; the session is judged
// on its problems (faults in play, authoring errors) and on how much memory grew after the
// first sample.
//
// An attempt is one try at a level, from the moment it is playable to its restart, its next
// level or the exit to the menu.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct SoakOptions {
  int attempts = 1000;
  int sampleEvery = 100;  // resident memory after every this many attempts
  uint64_t seed = 1;      // the session's choices and the game's random source
  std::string dataDir;    // "" : a new folder under the temporary folder, removed at the end
  std::string assetsDir;  // "" : the game's own
  // Largest growth of resident memory allowed from the first sample to the last, percent.
  double maxGrowthPercent = 5;
  // Seconds of wall time the session may take (0: no limit); it stops there, failed.
  double timeLimitSeconds = 0;
};

struct SoakSample {
  int attempt = 0;
  long long residentKib = 0;
  double seconds = 0;  // wall time since the session began
};

struct SoakReport {
  int attempts = 0;  // attempts played to their end
  std::vector<SoakSample> samples;
  // What the session did.
  int wins = 0, losses = 0, restarts = 0, nextLevels = 0, exits = 0;
  int shots = 0, pauses = 0, videos = 0, purchases = 0, powerUps = 0;
  int levelsPlayed = 0;  // distinct levels opened
  // Run-time faults of the scripted player, authoring errors, and what the session met that a
  // player would not (a level that did not open, a screen that never came).
  std::vector<std::string> problems;
  double growthPercent = 0;  // last sample against the first; 0 with fewer than two
  bool timedOut = false;
  double seconds = 0;

  // No problem, no time-out, and the growth within `maxGrowthPercent`.
  bool Passed(double maxGrowthPercent) const;
};

// Growth of resident memory from the first sample to the last, percent of the first (0 with
// fewer than two samples or a first of 0).
double GrowthPercent(const std::vector<SoakSample>& samples);

// Resident memory of this process, KiB (0 when it cannot be read).
long long ResidentKib();

// Plays the session; writes each sample and the end to `progress` (if not null) as it goes.
SoakReport RunSoak(const SoakOptions& options, std::FILE* progress);
