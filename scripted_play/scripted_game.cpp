// ScriptedGame: in-process runs of the game for the solver and tests.
#include "scripted_play/scripted_game.h"

#include <cmath>

#include "platform/core/application.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/scene/scene_manager.h"
#include "scenes/game_boot.h"
#include "services/ads.h"

// Runs the game headless in this process on the global engine. Start clears the engine and
// progress state, then opens a level; Shoot, Click and Ability build events that reach the player
// through Append. Step alternates feeding input and running one frame, and the other stepping
// calls go through it.
bool ScriptedGame::Prepare(const std::string& assetsDir, const std::string& dataDir) {
  if (!dataDir.empty()) Application::SetPersistentDataPath(dataDir);
  if (!assetsDir.empty()) Assets::SetRoot(assetsDir);
  // Idempotent, so a later call also restores what a test may have cleared.
  return BootGame({Screen::width, Screen::height, /*headless=*/true});
}

// A failure leaves running_ false, so Step does nothing until a Start succeeds. Seeding comes
// before the level opens, so random draws made while opening it follow the seed.
bool ScriptedGame::Start(const Setup& setup) {
  Stop();
  if (!Prepare()) return false;
  Engine::Reset();
  Ads::ResetProgressState();
  Random::InitState(setup.seed);
  Screen::SetSize(setup.width, setup.height);
  dt_ = setup.dt;
  player_.SetEvents({});
  if (setup.level == 0)
    SceneManager::LoadSceneNow(0);
  else if (!OpenGameplayLevel(setup.level))
    return false;
  running_ = true;
  return true;
}

int ScriptedGame::Append(ScriptEvent event) {
  return player_.Append(std::move(event));
}

int ScriptedGame::Shoot(int character, Vector2 pull, std::optional<float> abilityAfter) {
  ScriptEvent e;
  e.payload = ScriptShoot{character, pull, abilityAfter};
  return Append(std::move(e));
}

int ScriptedGame::Click(const std::string& path) {
  ScriptEvent e;
  e.payload = ScriptClick{path};
  return Append(std::move(e));
}

int ScriptedGame::Ability() {
  ScriptEvent e;
  e.payload = ScriptAbility{};
  return Append(std::move(e));
}

void ScriptedGame::Step(int frames) {
  if (!running_) return;
  for (int i = 0; i < frames; ++i) {
    player_.BeforeFrame();
    Engine::RunFrame(dt_);
  }
}

void ScriptedGame::StepSeconds(double seconds) {
  // Rounds to the nearest frame: 0.03 s at 1/60 s is 1.8 frames, so 2 run.
  Step(static_cast<int>(std::lround(seconds / dt_)));
}

bool ScriptedGame::StepUntilDone(int index, int maxFrames) {
  // Steps singly so completion is checked before every frame; an event already done runs none.
  for (int i = 0; i < maxFrames && running_ && !Done(index); ++i) Step(1);
  return Done(index);
}

void ScriptedGame::Stop() {
  if (!running_) return;
  running_ = false;
  Engine::Reset();
}
