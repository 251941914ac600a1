// ScriptPlayer: plays a script's events into a running game through the input layer only, as
// a player's pointer would: widgets get their clicks through the UI routing (a hidden, covered
// or non-interactable widget does nothing), the slingshot through the pointer calls on the
// character's collider. No handler is ever called directly.
//
// Call BeforeFrame() before every Engine::RunFrame. Events run one after another in list
// order: an event starts at the first frame that begins at or after its time (or frame), and
// never before the event ahead of it is done. Pointer events, scrolls, touches and resizes are
// done as soon as they are fed; a click, or a key press, after its press and release frames
// have run (a key's "phase" half alone is done once fed); a shoot
// after its release frame has run (and its ability press, when it has one); an expect at once.
//
// The macros:
//   click    finds the object by name or path, presses at its centre for one frame and
//            releases there (widgets: the centre of their laid-out rectangle). An object
//            inactive in the hierarchy is not tapped at all: nothing happens.
//   shoot    taps character button N when it is fully on screen, has stopped moving (the bar
//            slides away while aiming and back 1.65 s after a launch) and is the topmost widget
//            there, waits until that character sits in the slingshot (loaded and grabbable) with
//            the anchor and the pull's end on screen, presses on it, moves to anchor + pull over
//            `pullFrames` frames, holds one frame (so the last drag sees the full pull) and
//            releases. With an ability time it taps the launched character's ability button
//            that many seconds after the release frame.
//   ability  taps the ability button of the character launched last.
//   expect   reads a dotted path of the state dump (see dump_path.h) and compares.
//
// Faults that only show at run time (a click matching no object or several, a shoot at a
// character the bar does not have or that never loads, a failed expect) are printed to standard
// error when they happen and kept; ExitCode() is then 3.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/touch_injection.h"
#include "platform/scene/object_handle.h"
#include "platform/ui/rect_transform.h"
#include "scripted_play/script.h"

class ScriptPlayer {
 public:
  // `label` starts every message (normally the script's file name).
  explicit ScriptPlayer(std::string label = "script");

  // Replaces the events and starts over from the first (nothing is fed yet).
  void SetEvents(std::deque<ScriptEvent> events);
  // Adds an event at the end; returns its index. Events with When::kNow run as soon as the
  // ones before them are done.
  int Append(ScriptEvent event);
  // Once every event is done: forgets them, so a long session does not keep every event it
  // ever played. Indices start from 0 again; problems and the last shot's report stay.
  // Does nothing while an event is pending.
  void ForgetFinished();

  // Starts the events that are due and steps the running macro, feeding the input for the
  // frame about to run.
  void BeforeFrame();

  int eventCount() const { return static_cast<int>(events_.size()); }
  // Event `index` has completed (see above).
  bool Done(int index) const { return index >= 0 && index < completed_; }
  // Every event has completed.
  bool Finished() const { return completed_ >= eventCount(); }

  // After the last frame of a run the game ended itself (it quit): every event still to play
  // is a problem, since what it would have checked was never seen. A tap or key press whose
  // release frame has run counts as played.
  void ReportUnplayed(const std::string& why);

  // Run-time faults and failed expectations, in the order they happened.
  const std::vector<std::string>& problems() const { return problems_; }
  // 0, or 3 when there was any problem.
  int ExitCode() const { return problems_.empty() ? 0 : 3; }

  // How many times expectations have read the game's state: once for a run of expectations
  // in a frame (tests check that a frame's expectations share one reading).
  int stateReadings() const { return stateReadings_; }

  // What the last shoot did at its release.
  struct ShotReport {
    int event = -1;         // index of the shoot event, -1 before the first
    bool launched = false;  // the character left the slingshot (too weak a pull: it slid back)
    int releaseFrame = -1;  // Time::frameCount of the frame the release was applied in
    Vector2 velocity;       // the character's velocity after that frame (world units/s)
  };
  const ShotReport& lastShot() const { return lastShot_; }

 private:
  enum class Step {
    kIdle,
    kTapRelease,       // a tap's press was fed; release next
    kTapDone,          // a tap's release was fed; done once its frame has run
    kKeyUp,            // a key press's down was fed; up next, then as kTapDone
    kShootWaitButton,  // shoot: the character button is not clickable yet
    kShootWaitLoaded,  // shoot: tapped; the character is not in the slingshot yet
    kShootPull,        // shoot: pressed on the character; moving out
    kShootHold,
    kShootRelease,
    kShootAfterRelease,
    kShootWaitAbility,
  };

  bool Due(const ScriptEvent& e) const;
  // Starts event `completed_`; false while it keeps running.
  bool Start(const ScriptEvent& e);
  // One step of the running macro; false while it keeps running.
  bool StepRunning();
  void StepShootWaitButton(const ScriptEvent& e);
  void StepShootWaitLoaded(const ScriptEvent& e);
  void StartClick(const ScriptClick& c);
  // Taps the ability button of `ball` (the Ball's object), if it is shown.
  void TapAbility(GameObject* ball);
  void Tap(Vector2 pixel, Step after);
  void CheckExpect(const ScriptExpect& x);
  // Records a problem with the running event's index and the current time, and prints it.
  void Problem(const std::string& what);
  // Ends the running macro as failed, releasing a held pointer.
  void Abandon(const std::string& what);
  // Pixel of an event position (world through the main camera unless `screen`).
  bool ToPixel(const ScriptEvent& e, Vector2 at, Vector2& pixel);
  bool WorldPixel(Vector2 world, Vector2& pixel);
  // Pixel of the point `fraction` of the way from the anchor (world) to the shoot's pull end.
  bool PullEnd(const ScriptEvent& e, Vector2 anchor, float fraction, Vector2& pixel);
  bool TimedOut(double seconds) const;

  std::string label_;
  std::deque<ScriptEvent> events_;
  int completed_ = 0;  // events before this index are done
  bool running_ = false;
  Step step_ = Step::kIdle;
  Step afterTap_ = Step::kIdle;
  Vector2 tapPixel_;
  double stepSince_ = 0;  // unscaled time the current wait began
  double releaseAt_ = 0;  // unscaled time at the start of the shot's release frame
  int pullStep_ = 0;
  int spawnBefore_ = 0;
  Vector2 pullEnd_;    // last pixel of the pull
  Rect buttonRect_;    // the character button's rectangle in the frame before
  ObjectHandle ball_;  // the character being shot
  TouchInjector touches_;
  // The state dump the expectations read, made at the first of a run of them in one frame and
  // dropped as the frame's input goes on or the frame runs: a script can hold a million
  // expectations, and each reading is a whole dump.
  std::optional<nlohmann::json> state_;
  int stateReadings_ = 0;
  std::vector<std::string> problems_;
  ShotReport lastShot_;
};
