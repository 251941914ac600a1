// ScriptedRun: the scripted side of one run of the executable: a script (--script) or a
// recording to replay (--replay) played through a ScriptPlayer, an optional recording of the
// run (--record). The runner calls BeforeFrame / AfterFrame around every Engine::RunFrame.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "scripted_play/recorder.h"
#include "scripted_play/script.h"
#include "scripted_play/script_player.h"

class ScriptedRun {
 public:
  // Reads and checks a script (--script) or a recording to replay (--replay; the other path
  // empty), before the first frame. False with the reason (file, event index and field) in
  // `error`: the run must not start (exit 2).
  bool Load(const std::string& scriptPath, const std::string& replayPath, std::string& error);
  // Records this run from now on, written to `path` by Finish; `start` is how it started.
  void StartRecording(const std::string& path, const RecordingHeader& start);
  // The header of the recording being replayed, if any (seed, level, window of the run).
  const std::optional<RecordingHeader>& replayHeader() const { return replayHeader_; }
  // Frames the replayed recording holds (0 without a replay).
  int recordedFrames() const { return static_cast<int>(dts_.size()); }

  // Before each frame: feeds the due events; returns the length to run the frame with (a
  // replay's recorded length while it lasts, else `dt`).
  float BeforeFrame(float dt);
  // After each frame (the recording notes the length the engine ran it).
  void AfterFrame();
  // The run has nothing left to play: every event done (and, replaying, every recorded frame).
  bool Over() const;

  // After the last frame: writes the recording, lists the problems; returns 0, or 3 when an
  // expectation failed, an event could not be played, or the game quit before a script was
  // done.
  int Finish();

  const ScriptPlayer& player() const { return player_; }

 private:
  ScriptPlayer player_;
  std::unique_ptr<Recorder> recorder_;
  std::string recordPath_;
  std::optional<RecordingHeader> replayHeader_;
  std::vector<float> dts_;
  int framesRun_ = 0;
};
