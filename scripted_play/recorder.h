// Recorder: writes down a run as it is played, so that --replay can play it again exactly:
// the start options (header), every input event with the frame it was applied in, screen size
// changes, and each frame's length. The result is a script (see script.h) with a header. It
// stops after kMaxScriptFrames frames (logged), so that what it writes can be replayed.
#pragma once

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "scripted_play/script.h"

class Recorder : public InputObserver {
 public:
  // Starts watching the input layer (Input::SetObserver) with the run's start options.
  explicit Recorder(const RecordingHeader& header);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Right before each Engine::RunFrame: notes a changed screen size for that frame.
  void BeforeFrame();
  // Right after each Engine::RunFrame: notes the length the frame ran (real seconds; the engine
  // caps a longer one, and a replay given the cap runs the same frame).
  void AfterFrame();
  void OnInputApplied(int frame, const InputEvent& event) override;

  const Script& recording() const { return script_; }
  // Writes the recording (through a temporary file). False, logged, on a write error.
  bool Write(const std::string& path) const { return WriteScriptFile(path, script_); }

 private:
  // The device's finger ids become small numbers, in the order they first appear (the game
  // only tells fingers apart).
  int FingerIndex(int fingerId);
  // Holds kMaxScriptFrames frames: nothing more is noted.
  bool Full() const;

  Script script_;
  int width_, height_;
  std::vector<int> fingers_;
};
