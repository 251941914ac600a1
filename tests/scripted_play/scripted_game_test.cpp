// ScriptedGame: level 1 played from C++ through the same script player as --script. Runs are
// reproducible (the same hash in process, in chunks, and on the command line), shots report
// what they did, and clicks reach only what a player's finger would.
#include "scripted_play/scripted_game.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/inspect/state_hash.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "scripted_play/object_lookup.h"
#include "scripted_play/scripted_run.h"
#include "tests/canvas_cover.h"
#include "tests/run_binary.h"
#include "tests/scripted_play/shipped_game_test.h"

namespace {

using ::testing::IsEmpty;

std::string Committed(const std::string& name) {
  return std::string(RESORTERA_SOURCE_DIR) + "/tests/scripts/" + name;
}

class ScriptedGameTest : public ShippedGameTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(PrepareShippedGame("scripted_game_data")); }

  // Queues every event of a script text.
  void Queue(const std::string& text) {
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(text, script, error)) << error;
    for (ScriptEvent& e : script.events) game.Append(std::move(e));
  }
  void QueueFile(const std::string& path) {
    Script script;
    std::string error;
    ASSERT_TRUE(LoadScriptFile(path, script, error)) << error;
    for (ScriptEvent& e : script.events) game.Append(std::move(e));
  }
  // Runs until every queued event is done, as --script does without --frames.
  void PlayToTheEnd() {
    for (int i = 0; i < 20000 && !game.Idle(); ++i) game.Step();
    ASSERT_TRUE(game.Idle());
  }
  static float PauseScale() { return Time::timeScale; }
};

TEST_F(ScriptedGameTest, SameHashInProcessInChunksAndOnTheCommandLine) {
  const std::string script = Committed("level1_win.json");
  ASSERT_TRUE(game.Start({.level = 1, .seed = 5}));
  QueueFile(script);
  PlayToTheEnd();
  EXPECT_THAT(game.player().problems(), IsEmpty());
  const int frames = game.Status().frame;
  const uint64_t whole = game.Hash();

  // Again from the start, stepped in uneven chunks to the same frame.
  ASSERT_TRUE(game.Start({.level = 1, .seed = 5}));
  QueueFile(script);
  for (int chunk = 1; game.Status().frame < frames; chunk = chunk * 3 % 17 + 1)
    game.Step(std::min(chunk, frames - game.Status().frame));
  EXPECT_EQ(game.Hash(), whole);

  const std::string data = ScratchPath("scripted_game_cli");
  const auto [code, out] = RunResortera("--headless --level 1 --seed 5 --data-dir " + data +
                                        " --script " + script + " --hash");
  EXPECT_EQ(code, 0) << out;
  char hex[32];
  std::snprintf(hex, sizeof hex, "hash %016llx", static_cast<unsigned long long>(whole));
  EXPECT_THAT(out, ::testing::HasSubstr(hex));
}

// A script may hold a million expectations in one frame; each reading of the state is a whole
// dump, so the expectations of a frame share one, and input fed between them drops it.
TEST_F(ScriptedGameTest, TheExpectationsOfAFrameShareOneReadingOfTheState) {
  ASSERT_TRUE(game.Start({.level = 1, .seed = 1}));
  std::string events;
  const auto expect = [&](int frame, int times) {
    for (int i = 0; i < times; ++i)
      events += R"({"frame": )" + std::to_string(frame) + R"(, "expect": {"path": "frame", )" +
                R"("equals": )" + std::to_string(frame) + "}},";
  };
  expect(0, 1000);
  expect(30, 1000);
  events += R"({"frame": 30, "scroll": 1},)";
  expect(30, 10);
  events.pop_back();
  Queue(R"({"events": [)" + events + "]}");
  PlayToTheEnd();
  EXPECT_THAT(game.player().problems(), IsEmpty());
  EXPECT_EQ(game.player().stateReadings(), 3);
}

TEST_F(ScriptedGameTest, ShotsReportLaunchesAndTheStatusFollowsTheLevel) {
  ASSERT_TRUE(game.Start({.level = 1, .seed = 1}));
  // Too short a pull: the character slides back and stays loaded.
  const int weak = game.Shoot(1, {-0.5f, 0});
  ASSERT_TRUE(game.StepUntilDone(weak));
  EXPECT_FALSE(game.player().lastShot().launched);
  EXPECT_EQ(game.Status().charactersLeft, 4);
  game.StepSeconds(0.5);
  // The same character again: it is still in the slingshot, so no tap is needed.
  const int first = game.Shoot(1, {-2.4f, -0.8f});
  ASSERT_TRUE(game.StepUntilDone(first));
  EXPECT_TRUE(game.player().lastShot().launched);
  EXPECT_EQ(game.player().lastShot().event, first);
  EXPECT_GT(game.player().lastShot().velocity.x, 20);
  EXPECT_EQ(game.Status().charactersLeft, 3);
  EXPECT_FALSE(game.Status().won);
  ASSERT_TRUE(game.StepUntilDone(game.Shoot(2, {-2.4f, -0.6f})));
  game.StepSeconds(4);
  const GameStatus won = game.Status();
  EXPECT_TRUE(won.won);
  EXPECT_FALSE(won.lost);
  EXPECT_EQ(won.enemiesLeft, 0);
  EXPECT_GT(won.score, 50000);
  EXPECT_THAT(game.player().problems(), IsEmpty());
}

TEST_F(ScriptedGameTest, RunningOutOfCharactersLoses) {
  ASSERT_TRUE(game.Start({.level = 1, .seed = 1}));
  for (int c = 1; c <= 4; ++c) ASSERT_TRUE(game.StepUntilDone(game.Shoot(c, {2.4f, 0.8f})));
  EXPECT_FALSE(game.Status().lost) << "the loss is decided 8 s after the last launch";
  game.StepSeconds(10);
  const GameStatus s = game.Status();
  EXPECT_TRUE(s.lost);
  EXPECT_FALSE(s.won);
  EXPECT_EQ(s.enemiesLeft, 2);
  EXPECT_EQ(s.charactersLeft, 0);
}

TEST_F(ScriptedGameTest, ClicksReachOnlyWhatAFingerCould) {
  ASSERT_TRUE(game.Start({.level = 1}));
  game.StepSeconds(4);  // the HUD has slid in
  const std::vector<GameObject*> found = FindObjectsByPath("Hud resultado");
  ASSERT_EQ(found.size(), 1u);
  GameObject* resultPanel = found.front();

  // Hidden: the continue button is inactive until a win.
  ASSERT_TRUE(game.StepUntilDone(game.Click("Boton continuar")));
  game.StepSeconds(1);
  EXPECT_FALSE(resultPanel->activeSelf());

  // Covered: a picture laid over the whole screen takes the click.
  GameObject* cover = CoverCanvas("Cubierta");
  ASSERT_TRUE(game.StepUntilDone(game.Click("Boton pausa")));
  EXPECT_EQ(PauseScale(), 1.0f);

  // Not interactable: a dimmed button does nothing.
  cover->SetActive(false);
  Button* pause = GameObject::Find("Boton pausa")->GetComponent<Button>();
  pause->SetInteractable(false);
  ASSERT_TRUE(game.StepUntilDone(game.Click("Boton pausa")));
  EXPECT_EQ(PauseScale(), 1.0f);

  // Shown and usable: the same click pauses, and the pause panel's restart resumes.
  pause->SetInteractable(true);
  ASSERT_TRUE(game.StepUntilDone(game.Click("Boton pausa")));
  EXPECT_EQ(PauseScale(), 0.0f);
  ASSERT_TRUE(game.StepUntilDone(game.Click("Pausa/Reiniciar")));
  EXPECT_EQ(PauseScale(), 1.0f);
  EXPECT_THAT(game.player().problems(), IsEmpty());
}

TEST_F(ScriptedGameTest, ScrollAndPinchZoomTheCameraAsTheDumpShows) {
  ASSERT_TRUE(game.Start({.level = 1}));
  // Camera control starts 2 s into the attempt; 20 notches out is 2 units of size.
  Queue(R"({"events": [
      {"t": 3, "scroll": -20},
      {"t": 3.2, "expect": {"path": "mainCamera.orthographicSize", "equals": 14.5}},
      {"t": 3.2, "touches": [[600, 360], [680, 360]], "screen": true},
      {"t": 3.3, "touches": [[500, 360], [780, 360]], "screen": true},
      {"t": 3.4, "touches": []},
      {"t": 3.5, "expect": {"path": "mainCamera.orthographicSize", "equals": 12}}
    ]})");
  PlayToTheEnd();
  EXPECT_THAT(game.player().problems(), IsEmpty());
  EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 12);
}

// A window's frames are as long as they really took; one that took longer than the engine runs
// (a stall of the machine, a window being dragged) must still give a recording that replays.
TEST_F(ScriptedGameTest, ARecordingWithAStalledFrameReplaysToTheSameHash) {
  ASSERT_TRUE(game.Start({.level = 1, .seed = 4}));
  const std::string path = ScratchPath("stalled_frame.json");
  ScriptedRun run;
  run.StartRecording(path, RecordingHeader{1, 4, 1, 1280, 720});
  std::vector<float> ran;
  for (int frame = 0; frame < 240; ++frame) {
    const float dt = run.BeforeFrame(frame == 1 || frame == 90 ? 1.5f : 1.0f / 60.0f);
    Engine::RunFrame(dt);
    ran.push_back(Time::unscaledDeltaTime);
    run.AfterFrame();
  }
  ASSERT_EQ(run.Finish(), 0);
  Script recording;
  std::string error;
  ASSERT_TRUE(LoadScriptFile(path, recording, error)) << error;
  EXPECT_EQ(recording.dts, ran) << "each frame's length as the game ran it";

  const auto [code, out] = RunResortera("--headless --replay " + path + " --hash --data-dir " +
                                        ScratchPath("stalled_frame_data"));
  EXPECT_EQ(code, 0) << out;
  char hex[32];
  std::snprintf(hex, sizeof hex, "hash %016llx", static_cast<unsigned long long>(game.Hash()));
  EXPECT_THAT(out, ::testing::HasSubstr(hex));
  std::filesystem::remove(path);
}

// A window can change either side alone (dragged by one edge), both, or come back to where it
// started: a recording keeps every change with the frame it came in, and a replay gives the
// game the same screen at every frame. (The sizes stay wider than the narrowest aspect the
// game shows, so the view is the whole window.)
TEST_F(ScriptedGameTest, ARecordingKeepsEveryChangeOfTheScreenSize) {
  struct Change {
    int frame;  // frames into the run
    int width, height;
  };
  const Change changes[] = {{10, 1280, 760}, {20, 1400, 760}, {30, 1600, 900}, {40, 1600, 900},
                            {50, 1280, 720}, {60, 1280, 721}, {70, 1281, 721}};
  const std::string path = ScratchPath("resized.json");
  struct Run {
    std::vector<std::pair<int, int>> sizes;  // the screen in each frame
    uint64_t hash = 0;
  };
  const auto play = [&](ScriptedRun& run, bool live) {
    Run out;
    const int start = Time::frameCount;
    for (int frame = 0; frame < 90; ++frame) {
      for (const Change& c : changes)
        if (live && c.frame == frame) Screen::SetSize(c.width, c.height);
      Engine::RunFrame(run.BeforeFrame(1.0f / 60.0f));
      run.AfterFrame();
      out.sizes.emplace_back(Screen::width, Screen::height);
    }
    EXPECT_EQ(Time::frameCount - start, 90);
    out.hash = game.Hash();
    return out;
  };

  ASSERT_TRUE(game.Start({.level = 1, .seed = 6}));
  const int first = Time::frameCount;
  ScriptedRun recorder;
  recorder.StartRecording(path, RecordingHeader{1, 6, 1, 1280, 720});
  const Run live = play(recorder, true);
  ASSERT_EQ(recorder.Finish(), 0);

  Script recording;
  std::string error;
  ASSERT_TRUE(LoadScriptFile(path, recording, error)) << error;
  std::vector<std::tuple<int, int, int>> resizes;
  for (const ScriptEvent& e : recording.events)
    if (e.kind() == ScriptEventKind::kResize)
      resizes.emplace_back(e.frame - first, e.As<ScriptResize>().width,
                           e.As<ScriptResize>().height);
  // The second 1600x900 is no change and leaves no event.
  EXPECT_EQ(resizes, (std::vector<std::tuple<int, int, int>>{{10, 1280, 760},
                                                             {20, 1400, 760},
                                                             {30, 1600, 900},
                                                             {50, 1280, 720},
                                                             {60, 1280, 721},
                                                             {70, 1281, 721}}));

  Screen::SetSize(1280, 720);
  ASSERT_TRUE(game.Start({.level = 1, .seed = 6}));
  ScriptedRun replay;
  ASSERT_TRUE(replay.Load("", path, error)) << error;
  const Run again = play(replay, false);
  EXPECT_EQ(again.sizes, live.sizes);
  EXPECT_EQ(again.hash, live.hash);
  EXPECT_EQ(replay.Finish(), 0);
  Screen::SetSize(1280, 720);
  std::filesystem::remove(path);
}

// Before the first launch nothing is decided: the pieces come in 1.5 s after the opening, and
// until then there is no enemy to count, but that is no win; nor is there a loss.
TEST_F(ScriptedGameTest, TheOpeningIsNeitherWonNorLost) {
  ASSERT_TRUE(game.Start({.level = 1, .seed = 2}));
  bool sawNoEnemies = false, sawEnemies = false;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    game.Step();
    const GameStatus s = game.Status();
    ASSERT_TRUE(s.inLevel);
    EXPECT_FALSE(s.won) << "frame " << frame << ", " << s.enemiesLeft << " enemies";
    EXPECT_FALSE(s.lost) << "frame " << frame;
    EXPECT_EQ(s.charactersLeft, 4);
    EXPECT_EQ(s.score, 0);
    (s.enemiesLeft == 0 ? sawNoEnemies : sawEnemies) = true;
  }
  EXPECT_TRUE(sawNoEnemies) << "the opening before the pieces come in";
  EXPECT_TRUE(sawEnemies);
  EXPECT_EQ(game.Status().level, 1);
  EXPECT_EQ(game.Status().frame, 4 * 60);
}

// Every particle's state, mixed (particles draw from their own streams, not the game's).
uint64_t ParticleDigest() {
  StateHasher h;
  for (const auto& object : World::Get().objects()) {
    const ParticleSystem* ps = object->GetComponent<ParticleSystem>();
    if (ps == nullptr) continue;
    h.Int(ps->particleCount());
    for (int i = 0; i < ps->particleCount(); ++i) {
      const ParticleSystem::Particle& p = ps->particles()[i];
      h.Float(p.position.x);
      h.Float(p.position.y);
      h.Float(p.size);
      h.Float(p.color.r);
    }
  }
  return h.value();
}

TEST_F(ScriptedGameTest, StartingAgainForgetsThePreviousRun) {
  struct Run {
    uint64_t opened, shot, particles;
    int live;
  };
  auto play = [&] {
    Run r{};
    EXPECT_TRUE(game.Start({.level = 1, .seed = 3}));
    game.StepSeconds(3);
    r.opened = game.Hash();
    EXPECT_TRUE(game.StepUntilDone(game.Shoot(1, {-2.4f, -0.8f})));
    game.StepSeconds(0.4);
    r.shot = game.Hash();
    r.particles = ParticleDigest();
    for (const auto& object : World::Get().objects())
      if (const auto* ps = object->GetComponent<ParticleSystem>()) r.live += ps->particleCount();
    return r;
  };
  const Run first = play(), second = play();
  EXPECT_NE(first.shot, first.opened);
  EXPECT_EQ(second.opened, first.opened);
  EXPECT_EQ(second.shot, first.shot);
  EXPECT_GT(first.live, 0) << "the launch and the flight make particles";
  EXPECT_EQ(second.particles, first.particles) << "effects look the same in every run too";
  EXPECT_FALSE(game.Start({.level = 100000}));
}

}  // namespace
