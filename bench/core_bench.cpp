// Engine core cost: whole frames with 1,000 running tweens and 1,000 waiting timed sequences,
// in nanoseconds per frame and heap allocations per frame after warm-up; then the same
// allocation count for the headless loop over the demo scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "bench/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/timing/timed_sequence.h"
#include "platform/timing/tween.h"
#include "scenes/scene_registry.h"

namespace {
constexpr int kTweens = 1000;
constexpr int kSequences = 1000;
constexpr int kWarmup = 120;
constexpr int kMeasured = 600;
constexpr float kDt = 1.0f / 60.0f;

// Wakes up now and then, like the game's sequences, and waits again.
Sequence Waiter(float every, int* wakes) {
  for (;;) {
    co_await Wait(every);
    ++*wakes;
  }
}

int g_wakes = 0;
float g_value = 0;

// Endless tweens of every kind (they never complete, so the count stays put) and waiting
// sequences with staggered periods.
void BuildLoad() {
  Engine::Reset();
  for (int i = 0; i < kTweens; ++i) {
    GameObject* o = GameObject::Create("tweened");
    float duration = 0.5f + static_cast<float>(i % 7) * 0.1f;
    TweenHandle h;
    switch (i % 4) {
      case 0:
        h = Tweens::Scale(o->transform(), {2, 2, 1}, duration);
        break;
      case 1:
        h = Tweens::Move(o->transform(), {5, 3, 0}, duration);
        break;
      case 2:
        h = Tweens::LocalRotate(o->transform(), 360, duration, RotateMode::kBeyond360);
        break;
      default:
        h = Tweens::Float(
            o->handle(), [] { return g_value; }, [](float v) { g_value = v; }, 1, duration);
        break;
    }
    h.SetLoops(-1, LoopType::kYoyo);
  }
  for (int i = 0; i < kSequences; ++i) {
    GameObject* o = GameObject::Create("sequenced");
    TimedSequences::Start(o->handle(), Waiter(0.1f + static_cast<float>(i % 10) * 0.05f, &g_wakes));
  }
}

void BM_CoreFrame(benchmark::State& state) {
  BuildLoad();
  for (int i = 0; i < kWarmup; ++i) Engine::RunFrame(kDt);
  for (auto _ : state) Engine::RunFrame(kDt);
  state.counters["tweens"] = Tweens::ActiveCount();
  state.counters["sequences"] = TimedSequences::RunningCount();
  Engine::Reset();
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

struct Measure {
  double nsPerFrame;
  double allocationsPerFrame;  // negative when not counted (sanitizer build)
};

Measure MeasureFrames() {
  for (int i = 0; i < kWarmup; ++i) Engine::RunFrame(kDt);
  long long before = alloc_counter::Count();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kMeasured; ++i) Engine::RunFrame(kDt);
  auto end = std::chrono::steady_clock::now();
  long long after = alloc_counter::Count();
  double ns = std::chrono::duration<double, std::nano>(end - start).count() / kMeasured;
  double allocs = alloc_counter::kActive ? static_cast<double>(after - before) / kMeasured : -1;
  return {ns, allocs};
}

void PrintGoal(const char* name, double value) {
  std::printf("goal %s %g 0 %s\n", name, value, value == 0 ? "ok" : "short");
}
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  long long beforeSetup = alloc_counter::Count();
  BuildLoad();
  long long setupAllocations = alloc_counter::Count() - beforeSetup;
  Measure core = MeasureFrames();
  int tweens = Tweens::ActiveCount(), sequences = TimedSequences::RunningCount();
  Engine::Reset();

  RegisterGameScenes();
  int demo = SceneManager::IndexOf("Demo");
  Measure demoLoop{0, -1};
  if (demo >= 0) {
    SceneManager::LoadSceneNow(demo);
    demoLoop = MeasureFrames();
    Engine::Reset();
  }

  // The set-up count shows the counter is live: making tweens and sequences does allocate.
  std::printf("core frame: %d tweens, %d sequences, %d wake-ups, %lld allocations to set up\n",
              tweens, sequences, g_wakes, setupAllocations);
  std::printf("core_ns_per_frame %.0f\n", core.nsPerFrame);
  if (demo >= 0) std::printf("demo_headless_ns_per_frame %.0f\n", demoLoop.nsPerFrame);
  PrintGoal("core_allocations_per_frame", core.allocationsPerFrame);
  if (demo >= 0) PrintGoal("demo_headless_allocations_per_frame", demoLoop.allocationsPerFrame);
  return 0;
}
