// --record and --replay: a recorded run, headless or in a window with real frame lengths,
// plays again to the same state hash, and a replay stopped after any number of frames is in
// the state the recorded run had at that frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "scripted_play/script.h"
#include "tests/run_binary.h"

namespace {

std::string Scratch(const std::string& name) {
  return ScratchPath("replay_" + name);
}

// A shot, a zoom with the wheel, a two-finger pinch and the pause opened and closed with Esc:
// every kind of input a recording keeps.
std::string ScriptPath() {
  const std::string path = Scratch("input.json");
  std::ofstream(path) << R"({"events": [
      {"t": 0, "shoot": {"character": 1, "pull": [-2.4, -0.7]}},
      {"t": 0, "scroll": -6},
      {"t": 0, "touches": [[500, 300], [700, 320]], "screen": true},
      {"t": 0, "touches": [[450, 300], [760, 330]], "screen": true},
      {"t": 0, "touches": []},
      {"t": 3, "key": "escape"},
      {"t": 3, "expect": {"path": "objects.Pausa.active", "equals": true}},
      {"t": 3.2, "key": "escape"},
      {"t": 3.2, "expect": {"path": "objects.Pausa.active", "equals": false}},
      {"t": 3.6, "expect": {"path": "scene", "equals": "Gameplay"}}]})";
  return path;
}

// Runs the game and returns the hash it printed ("" when it failed).
std::string Hash(const std::string& args) {
  const auto [code, out] = RunResortera(args + " --data-dir " + Scratch("data") + " --hash");
  EXPECT_EQ(code, 0) << args << "\n" << out;
  const size_t at = out.find("hash ");
  return at == std::string::npos ? "" : out.substr(at + 5, 16);
}

Script Load(const std::string& path) {
  Script s;
  std::string error;
  EXPECT_TRUE(LoadScriptFile(path, s, error)) << error;
  return s;
}

// The script's two Esc presses, as a recording must keep them: each half with its own frame,
// the key going down before it comes up, whatever the frames' lengths were.
void ExpectTwoEscPressesInOrder(const Script& recording) {
  std::vector<ScriptEvent::KeyStroke> strokes;
  std::vector<int> frames;
  for (const ScriptEvent& e : recording.events)
    if (e.kind() == ScriptEventKind::kKey) {
      EXPECT_EQ(e.As<ScriptKey>().key, Key::kEscape);
      strokes.push_back(e.As<ScriptKey>().stroke);
      frames.push_back(e.frame);
    }
  using S = ScriptEvent::KeyStroke;
  EXPECT_EQ(strokes, (std::vector<S>{S::kDown, S::kUp, S::kDown, S::kUp}));
  ASSERT_EQ(frames.size(), 4u);
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_LT(frames[i - 1], frames[i]) << i;
}

TEST(RecordReplay, AHeadlessRunPlaysAgainWholeAndFrameByFrame) {
  const std::string rec = Scratch("headless.json");
  const std::string played =
      Hash("--headless --level 1 --seed 9 --script " + ScriptPath() + " --record " + rec);
  ASSERT_EQ(played.size(), 16u);
  const Script recording = Load(rec);
  ASSERT_TRUE(recording.recording.has_value());
  EXPECT_EQ(recording.recording->level, 1);
  EXPECT_EQ(recording.recording->seed, 9u);
  std::set<ScriptEventKind> kinds;
  for (const ScriptEvent& e : recording.events) kinds.insert(e.kind());
  EXPECT_EQ(kinds, (std::set<ScriptEventKind>{ScriptEventKind::kPress, ScriptEventKind::kMove,
                                              ScriptEventKind::kRelease, ScriptEventKind::kScroll,
                                              ScriptEventKind::kTouch, ScriptEventKind::kKey}));
  ExpectTwoEscPressesInOrder(recording);

  EXPECT_EQ(Hash("--headless --replay " + rec), played);
  // Stopped early, the replay is where the scripted run was at that frame.
  const int frames = static_cast<int>(recording.dts.size());
  for (int k : {frames / 3, frames * 2 / 3}) {
    SCOPED_TRACE(k);
    const std::string n = " --frames " + std::to_string(k);
    EXPECT_EQ(Hash("--headless --replay " + rec + n),
              Hash("--headless --level 1 --seed 9 --script " + ScriptPath() + n));
  }
}

TEST(RecordReplay, AWindowedRunReplaysHeadlessAndInAWindow) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (xvfb-run)";
  const std::string rec = Scratch("window.json");
  const std::string played =
      Hash("--level 1 --window 640x360 --script " + ScriptPath() + " --record " + rec);
  ASSERT_EQ(played.size(), 16u);
  const Script recording = Load(rec);
  ASSERT_TRUE(recording.recording.has_value());
  EXPECT_EQ(recording.recording->width, 640);
  // Real frame lengths, not the fixed headless one: the replay has to take them from the file.
  const std::set<float> lengths(recording.dts.begin(), recording.dts.end());
  EXPECT_GT(lengths.size(), 1u);
  ExpectTwoEscPressesInOrder(recording);
  EXPECT_EQ(Hash("--headless --replay " + rec), played);
  EXPECT_EQ(Hash("--replay " + rec), played);
}

}  // namespace
