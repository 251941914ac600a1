// ScriptedRun: loading, per-frame driving and the end of a scripted run.
#include "scripted_play/scripted_run.h"

#include <cstdio>

#include "platform/core/application.h"

// Drives one scripted or replayed run around the caller's frame loop. Load fills the player from a
// file, the replay path winning if both are given; with neither, it succeeds with no events.
// BeforeFrame feeds input and picks the frame length, AfterFrame advances the count, and Finish
// turns the outcome into an exit code.
bool ScriptedRun::Load(const std::string& scriptPath, const std::string& replayPath,
                       std::string& error) {
  const std::string& path = !replayPath.empty() ? replayPath : scriptPath;
  if (!path.empty()) {
    Script script;
    if (!LoadScriptFile(path, script, error)) return false;
    if (!replayPath.empty()) {
      if (!script.recording) {
        error = path + ": not a recording (no \"recording\" header); play it with --script";
        return false;
      }
      replayHeader_ = script.recording;
      dts_ = std::move(script.dts);
    }
    player_ = ScriptPlayer(path);
    player_.SetEvents(std::move(script.events));
  }
  return true;
}

void ScriptedRun::StartRecording(const std::string& path, const RecordingHeader& start) {
  recordPath_ = path;
  recorder_ = std::make_unique<Recorder>(start);
}

float ScriptedRun::BeforeFrame(float dt) {
  player_.BeforeFrame();
  // framesRun_ moves only in AfterFrame, so it is the index of the coming frame: with 3 recorded
  // lengths, frames 0 to 2 use them and frame 3 keeps the caller's dt.
  if (framesRun_ < recordedFrames()) dt = dts_[static_cast<size_t>(framesRun_)];
  if (recorder_) recorder_->BeforeFrame();
  return dt;
}

void ScriptedRun::AfterFrame() {
  ++framesRun_;
  if (recorder_) recorder_->AfterFrame();
}

bool ScriptedRun::Over() const {
  return player_.Finished() && framesRun_ >= recordedFrames();
}

int ScriptedRun::Finish() {
  // A script's checks after the game quit were never made. (A replay ends where its
  // recording did; a viewer may close it early.)
  if (!replayHeader_ && Application::IsQuitting()) player_.ReportUnplayed("the game quit");
  // Read after ReportUnplayed, whose problems count towards the code.
  int code = player_.ExitCode();
  if (recorder_) {
    // A failed write gives 1 only when there were no script problems; otherwise 3 stands.
    if (!recorder_->Write(recordPath_) && code == 0) code = 1;
    recorder_.reset();
  }
  if (!player_.problems().empty())
    std::fprintf(stderr, "%zu script problem%s; exit 3\n", player_.problems().size(),
                 player_.problems().size() == 1 ? "" : "s");
  return code;
}
