// Level benchmark: the heaviest starter level opened in the gameplay scene, headless, built by
// the pools, then a tank blast and a heavy test ball, and 10 s of settling. Measured over the
// settling: heap allocations per frame, scene objects made, and the cost of a whole frame
// against the bare Box2D step of the same bodies (a second run from the same seed that only
// steps the Box2D world over the same span).
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>

#include "bench/alloc_counter.h"
#include "content/content_loader.h"
#include "content/game_content.h"
#include "content/niveles_so.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "pieces/tanque_explosivo.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "scenes/piece_templates.h"
#include "scenes/sandbox.h"
#include "scenes/scene_registry.h"

namespace {
// One fixed step per frame, so a frame compares with one Box2D step.
constexpr float kDt = 0.02f;
constexpr float kBlastAt = 4.5f;    // the structure has flown in and turned dynamic by then
constexpr int kSettleFrames = 500;  // 10 s
constexpr uint64_t kSeed = 12345;

size_t Pieces(const NivelesSo& n) {
  return n.posicioneses.size() + n.posicionesEnemigos.size() + n.posicionesTanques.size() +
         n.posicionesObjectos.size();
}

struct Run {
  double seconds = 0;
  long long allocations = 0;
  int allocatingFrames = 0;
  uint64_t objectsMade = 0;
  int bodies = 0;
};

// Opens the level and plays up to the blast; returns the frames run.
void OpenAndBuild(int level) {
  Engine::Reset();
  Random::InitState(kSeed);
  LevelManager::nivel = level;
  SceneManager::LoadSceneNow(SceneManager::IndexOf("Gameplay"));
  // The test ball is made now, with the scene, and released at the blast.
  ScheduleDrop(kBlastAt, {12, 10}, {-2, -8});
  while (Time::time < kBlastAt - 1e-4f) Engine::RunFrame(kDt);
}

// Sets off the first tank in play, if the level has one.
void Blast() {
  ObjectPool* pool = CanvasGameManager::gm ? CanvasGameManager::gm->objectPooling : nullptr;
  if (!pool) return;
  for (GameObject* t : pool->listaTanques)
    if (t->activeInHierarchy()) {
      t->GetComponent<TanqueExplosivo>()->Tanque();
      return;
    }
}

Run Measure(int level, bool bare) {
  OpenAndBuild(level);
  Blast();
  Engine::RunFrame(kDt);  // the blast frame starts its effects
  Run r;
  r.bodies = PhysicsWorld::Get().bodyCount();
  const uint64_t objectsBefore = World::Get().objectsCreated();
  b2World& world = PhysicsWorld::Get().world();
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < kSettleFrames; ++f) {
    const long long before = alloc_counter::Count();
    if (bare)
      world.Step(kDt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
    else
      Engine::RunFrame(kDt);
    const long long made = alloc_counter::Count() - before;
    r.allocations += made;
    r.allocatingFrames += made > 0 ? 1 : 0;
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.objectsMade = World::Get().objectsCreated() - objectsBefore;
  return r;
}
}  // namespace

int main() {
  SetMinimumLogLevel(LogLevel::kError);
  // The real piece templates, in case the scene registry still stands in for them.
  RegisterPieceTemplates();
  RegisterGameScenes();
  if (!LoadGameContent()) return 1;
  const GameContent* content = Content::Get();
  int level = 1;
  size_t most = 0;
  for (size_t i = 0; i < content->container.niveles.size(); ++i)
    if (Pieces(*content->container.niveles[i]) > most) {
      most = Pieces(*content->container.niveles[i]);
      level = static_cast<int>(i) + 1;
    }

  // Best of three for the timings; the counts are the same on every run.
  Run game = Measure(level, false), bare = Measure(level, true);
  for (int i = 0; i < 2; ++i) {
    Run g = Measure(level, false), b = Measure(level, true);
    if (g.seconds < game.seconds) game.seconds = g.seconds;
    if (b.seconds < bare.seconds) bare.seconds = b.seconds;
  }
  Engine::Reset();

  const double ratio = game.seconds / bare.seconds;
  const double perFrame = static_cast<double>(game.allocations) / kSettleFrames;
  std::printf("level %d: %zu pieces, %d bodies; %d frames of %.2f s after the blast\n", level, most,
              game.bodies, kSettleFrames, kDt);
  std::printf("whole frames: %.3f ms (%.1f us per frame)\n", game.seconds * 1e3,
              game.seconds * 1e6 / kSettleFrames);
  std::printf("bare Box2D  : %.3f ms (%.1f us per step)\n", bare.seconds * 1e3,
              bare.seconds * 1e6 / kSettleFrames);
  std::printf("allocations : %lld in %d of %d frames; objects made: %llu\n", game.allocations,
              game.allocatingFrames, kSettleFrames,
              static_cast<unsigned long long>(game.objectsMade));
  if (alloc_counter::kActive)
    std::printf("goal level_allocations_per_frame %.3f 0 %s\n", perFrame,
                game.allocations == 0 ? "ok" : "short");
  else
    std::printf("goal level_allocations_per_frame -1 0 short\n");
  std::printf("goal level_objects_after_build %llu 0 %s\n",
              static_cast<unsigned long long>(game.objectsMade),
              game.objectsMade == 0 ? "ok" : "short");
  std::printf("goal level_frame_vs_box2d_ratio %.3f 1.2 %s\n", ratio,
              ratio <= 1.2 ? "ok" : "short");
  return 0;
}
