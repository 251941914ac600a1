// The crash test: the game started again and again, headless, on a script that earns coins
// (two reward videos in the menu) and spends them (a charge of each power-up in the in-level
// shop) in a loop, each run killed with SIGKILL at a random moment and the next started on the
// save file it left. After every kill the save file must decode, and its coins must be the last
// value the game logged as saved ("progress saved: N coins"), or one change past it: a save
// whose file was already in place when the kill came, before its line was written. Its backup
// (12122.yin.bak), when there is one, must decode as well, no damaged copy may have been kept
// aside and the temporary files a kill leaves must not pile up.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "scripted_play/script.h"

struct CrashTestOptions {
  int runs = 1000;
  uint64_t seed = 1;  // the kill moments
  // Each run is killed this many milliseconds of wall time after it started (uniform).
  int killMinMs = 5, killMaxMs = 400;
  // When above 0, each run's kill clock starts once the run has logged this many saves
  // instead (a check that every run is killed inside the loop, however loaded the machine).
  int killAfterSaves = 0;
  double timeLimitSeconds = 0;  // 0: no limit
  std::string dataDir;          // "" : a new folder under the temporary folder, removed at the end
  std::string assetsDir;        // "" : the game's own
  std::string binary;           // the game to start ("" : this executable)
};

struct CrashTestReport {
  int runs = 0;
  int killed = 0;      // still playing when the kill came
  int endedFirst = 0;  // ended on their own before it
  // How each save file stood after its run.
  int matched = 0;     // the last value logged as saved
  int oneAhead = 0;    // one change past it (saved, not yet logged)
  int beforeSave = 0;  // no save logged in the run: the file is the one before it
  int savesLogged = 0;
  std::vector<std::string> failures;
  bool timedOut = false;
  double seconds = 0;

  bool Passed() const { return failures.empty() && !timedOut; }
};

// The script each run plays: `loops` rounds of two reward videos, the level, the shop (one
// charge of each power-up bought), the exit to the menu.
Script CrashLoopScript(int loops);

// Runs the test; a progress line every 100 runs to `progress` (if not null).
CrashTestReport RunCrashTest(const CrashTestOptions& options, std::FILE* progress);
