// SceneManager: registry and deferred loads.
#include "platform/scene/scene_manager.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace {
struct SceneEntry {
  std::string name;
  std::function<void()> build;
};
// A scene's position here is its build index; g_active and g_pending hold such positions, or -1
// for none.
std::vector<SceneEntry> g_scenes;
int g_active = -1;
int g_pending = -1;
// Gives ActiveSceneName something lasting to return by reference when no scene is loaded.
const std::string g_none;
}  // namespace

void SceneManager::Register(std::string name, std::function<void()> build) {
  g_scenes.push_back({std::move(name), std::move(build)});
}

int SceneManager::IndexOf(const std::string& name) {
  // With duplicate names the earliest registration wins.
  for (size_t i = 0; i < g_scenes.size(); ++i)
    if (g_scenes[i].name == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::LoadScene(const std::string& name) {
  int index = IndexOf(name);
  if (index < 0) {
    LogError("no scene named '%s'", name.c_str());
    return;
  }
  // Only records the request, so the last valid one in a frame replaces earlier ones.
  g_pending = index;
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    LogError("no scene with build index %d", buildIndex);
    return;
  }
  g_pending = buildIndex;
}

void SceneManager::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    LogError("no scene with build index %d", buildIndex);
    return;
  }
  // Cleared before teardown and build, so that a LoadScene call made during either stays pending
  // for the next ApplyPendingLoad.
  g_pending = -1;
  Engine::BeforeSceneUnload();
  World::Get().DestroySceneObjects();
  // Set between teardown and build: the old scene's objects go while its index is still current,
  // and the build function already sees the new one.
  g_active = buildIndex;
  World& world = World::Get();
  world.BeginBuild();
  g_scenes[static_cast<size_t>(buildIndex)].build();
  world.EndBuild();
}

void SceneManager::ApplyPendingLoad() {
  if (g_pending < 0) return;
  LoadSceneNow(g_pending);
}

const std::string& SceneManager::ActiveSceneName() {
  return g_active < 0 ? g_none : g_scenes[static_cast<size_t>(g_active)].name;
}
int SceneManager::ActiveSceneIndex() {
  return g_active;
}
int SceneManager::SceneCount() {
  return static_cast<int>(g_scenes.size());
}

// Forgets registrations and indices but leaves the world's objects alone.
void SceneManager::Clear() {
  g_scenes.clear();
  g_active = g_pending = -1;
}
