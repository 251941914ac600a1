// SoakPlayer: the player of the soak. Each call of PlayAttempt plays one attempt from wherever
// the session stands (the menu or a level), choosing what to do from its own random stream:
// how many shots and which pulls and abilities, a pause in flight, the shop, a power-up, bombs
// to finish a level, and how the attempt ends (next level, restart, exit). Everything it does
// is a script event played by ScriptedGame through the input layer.
#pragma once

#include <random>
#include <set>
#include <string>
#include <vector>

#include "endurance/soak.h"
#include "platform/core/math.h"

class ScriptedGame;
struct ScriptEvent;

class SoakPlayer {
 public:
  SoakPlayer(ScriptedGame& game, uint64_t seed, int levels, SoakReport& report);

  // Plays one attempt to its end. False when the session cannot go on (the level or the menu
  // did not come); the reason is in the report's problems.
  bool PlayAttempt();

 private:
  enum class End { kNextLevel, kRestart, kExit };

  // Taps the object at `path` and waits until the tap is done (at most 30 s).
  bool Click(const std::string& path);
  // One shot of character button `character`; false when it could not be played.
  bool Shoot(int character, Vector2 pull, bool ability);
  // Runs an event to its end (at most `seconds`); a time-out is a problem.
  bool Play(ScriptEvent event, double seconds);
  void Wait(double seconds);
  bool Chance(double p);
  int Pick(int n);  // 0 .. n-1

  // From the menu into level `nivel`, with a reward video on the way now and then.
  bool OpenFromMenu(int nivel);
  // The attempt in the level now open.
  bool PlayLevel();
  // Character `character` into the slingshot (the bar must be at rest).
  bool Load(int character);
  // The shop while a character is loaded: buys up to `count` charges of power-up `tipo`.
  void Shop(int tipo, int count);
  // Bombs (power-up 4) while enemies live and charges last, buying more when coins allow.
  void Bomb();
  // The won level: continue to the result screen, then the chosen end.
  bool FinishWin();
  bool FinishLoss();
  // Pause panel: restart or exit.
  bool LeaveByPause(End end);
  // Restart or exit by the control named `restart` or `exit`.
  bool Leave(End end, const char* restart, const char* exit);
  bool WaitForBar();

  // Adds to the trail of the attempt (what it did so far, for the report of a problem).
  void Note(const std::string& what);

  ScriptedGame& game_;
  std::mt19937_64 rng_;
  std::string trail_;  // the attempt's actions so far
  int levels_;
  int nextFromMenu_ = 1;  // where the next menu visit looks for a level not played yet
  std::set<int> opened_;
  SoakReport& report_;
};
