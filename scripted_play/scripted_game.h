// ScriptedGame: the game played from C++ in this process, for the level solver, soak runs and
// tests. It opens a level headless, takes script events (shoot, click, expect ...) while the
// run goes on, steps frames and reports the level's state; everything goes through the same
// ScriptPlayer as `--script`, so a run here and the same script on the command line (same
// level, seed and frame length) end in the same state hash.
//
//   ScriptedGame::Prepare();                       // once per process
//   ScriptedGame game;
//   game.Start({.level = 3, .seed = 7});
//   int shot = game.Shoot(1, {-2.4f, -0.8f});      // character button 1, pull in world units
//   game.StepUntilDone(shot);                      // tapped, loaded, pulled, released
//   if (!game.player().lastShot().launched) ...    // too weak a pull slides back
//   game.StepSeconds(6);                           // let the structure settle
//   GameStatus s = game.Status();                  // s.won, s.lost, s.score, s.enemiesLeft
//   game.Shoot(2, {-2.0f, 0.3f}, 0.8f);           // with its ability pressed 0.8 s after release
//
// A Start begins a new run from scratch (every object, tween, sequence and input gone, the
// progress state back to its start values, the random source seeded), so attempts in one
// process do not see each other. One ScriptedGame at a time: the engine is global.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scripted_play/game_state.h"
#include "scripted_play/script.h"
#include "scripted_play/script_player.h"

class ScriptedGame {
 public:
  struct Setup {
    int level = 1;                   // 1 to the number of levels; 0 opens the menu
    uint64_t seed = 0;               // the random source's seed (as --seed)
    float dt = 1.0f / 60.0f;         // every frame's length in seconds (as --dt)
    int width = 1280, height = 720;  // screen size in pixels (as --window)
  };

  // Before the first Start: silent audio, the widget and drawing passes (no screen), the
  // scenes, and the content from `assetsDir` ("" for the game's own, or the folder set
  // before). Saves and preferences go to `dataDir` when given. Calling it again is cheap and
  // changes nothing already set up. False when the content does not load (problems printed).
  static bool Prepare(const std::string& assetsDir = "", const std::string& dataDir = "");

  // Opens setup.level in the gameplay scene for a new run, with no events queued; level 0 opens
  // the menu instead, whose services load the save file as at the game's start. False (with a
  // logged reason) when the content does not load or the level does not exist.
  bool Start(const Setup& setup);

  // Queues an event (see script.h); When::kNow events run as soon as the ones before them are
  // done, kTime/kFrame ones not before their time. Returns the event's index.
  int Append(ScriptEvent event);
  // Queues a shoot now: character button `character` (1-based, bar order), `pull` from the
  // anchor in world units, the ability pressed `abilityAfter` seconds after the release.
  int Shoot(int character, Vector2 pull, std::optional<float> abilityAfter = std::nullopt);
  // Queues a click now on the object named `path` (a name, or "Ancestor/Name").
  int Click(const std::string& path);
  // Queues a press on the launched character's ability button now.
  int Ability();

  // Runs frames (each of setup.dt seconds), feeding the queued events.
  void Step(int frames = 1);
  // Runs as many frames as fit in `seconds`.
  void StepSeconds(double seconds);
  // Runs frames until event `index` is done or `maxFrames` have run; true when it is done.
  // (Completion is seen before a frame, and that frame runs too.)
  bool StepUntilDone(int index, int maxFrames = 6000);

  // Once every queued event is done, forgets them (see ScriptPlayer::ForgetFinished): a long
  // session calls it now and then. Earlier indices are void afterwards.
  void ForgetFinished() { player_.ForgetFinished(); }

  // Event `index` has completed (a shoot: its release frame has run, and its ability press).
  bool Done(int index) const { return player_.Done(index); }
  // Every queued event has completed.
  bool Idle() const { return player_.Finished(); }

  // Score, enemies left, characters left, won, lost, time scale, frame and time.
  GameStatus Status() const { return ReadGameStatus(); }
  // The state hash --hash prints.
  uint64_t Hash() const { return GameStateHash(); }
  // The events, the last shot's report (launched? release frame, velocity) and the problems
  // met so far (run-time faults, failed expects).
  const ScriptPlayer& player() const { return player_; }

  // Ends the run: the engine is cleared (as at a Start). Also done by the destructor.
  void Stop();
  ~ScriptedGame() { Stop(); }

 private:
  ScriptPlayer player_{"scripted game"};
  float dt_ = 1.0f / 60.0f;
  bool running_ = false;
};
