// Engine: the frame loop.
#include "platform/core/engine.h"

#include <algorithm>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/timing/timed_sequence.h"
#include "platform/timing/tween.h"

namespace {
// Constant-initialised: systems register from static initialisers in any order. Every system,
// then, in the same order, those that override each per-frame hook: a frame calls no empty
// hook.
constinit std::vector<EngineSystem*> g_systems;
constinit std::vector<EngineSystem*> g_beginFrame;
constinit std::vector<EngineSystem*> g_fixedStep;
constinit std::vector<EngineSystem*> g_render;

std::vector<EngineSystem*>& Systems() {
  return g_systems;
}
float g_accumulator = 0.0f;
bool g_inFrame = false;
constexpr float kMaxFrame = 1.0f / 3.0f;
}  // namespace

void Engine::AddSystemWithHooks(EngineSystem* system, uint8_t hooks) {
  auto& systems = Systems();
  if (std::find(systems.begin(), systems.end(), system) != systems.end()) return;
  systems.push_back(system);
  if (hooks & kBeginFrame) g_beginFrame.push_back(system);
  if (hooks & kFixedStep) g_fixedStep.push_back(system);
  if (hooks & kRender) g_render.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
  std::erase(Systems(), system);
  for (auto* list : {&g_beginFrame, &g_fixedStep, &g_render}) std::erase(*list, system);
}

void Engine::RunFrame(float realSeconds) {
  World& world = World::Get();
  realSeconds = std::clamp(realSeconds, 0.0f, kMaxFrame);
  Time::unscaledDeltaTime = realSeconds;
  Time::deltaTime = realSeconds * Time::timeScale;
  Time::unscaledTime += realSeconds;
  Time::time += Time::deltaTime;

  g_inFrame = true;
  for (EngineSystem* s : g_beginFrame) s->BeginFrame();

  // Components made since the last frame start before the first physics step sees them.
  world.RunStart();
  g_accumulator += Time::deltaTime;
  // A small tolerance so that 0.02 s frames give exactly one step despite float rounding.
  while (g_accumulator >= Time::fixedDeltaTime - 1e-6f) {
    g_accumulator -= Time::fixedDeltaTime;
    world.RunFixedUpdate();
    for (EngineSystem* s : g_fixedStep) s->FixedStep(Time::fixedDeltaTime);
  }
  if (g_accumulator < 0) g_accumulator = 0;

  world.RunStart();
  world.RunUpdate();
  TimedSequences::Tick(Time::deltaTime);
  Tweens::Tick(Time::deltaTime);
  world.RunLateUpdate();
  for (EngineSystem* s : g_render) s->Render();

  world.FlushDestroyed();
  SceneManager::ApplyPendingLoad();
  ++Time::frameCount;
  g_inFrame = false;
}

void Engine::BeforeSceneUnload() {
  for (EngineSystem* s : Systems()) s->BeforeSceneUnload();
}

void Engine::Reset() {
  World::Get().DestroyAll();
  // After the objects: an OnDestroy hook may still have started a tween or a delayed call.
  Tweens::KillAll(false);
  TimedSequences::StopAll();
  for (EngineSystem* s : Systems()) s->Reset();
  Time::Reset();
  g_accumulator = 0.0f;
  g_inFrame = false;
  Application::ResetQuit();
}

float Engine::FixedAccumulator() {
  return g_accumulator;
}

void Engine::RestartFixedSteps() {
  g_accumulator = 0.0f;
}

bool Engine::InFrame() {
  return g_inFrame;
}
