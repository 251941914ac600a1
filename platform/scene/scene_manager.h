// SceneManager: scenes registered by name and build index; loads happen at the end of the
// frame and discard every object not marked to survive.
#pragma once

#include <functional>
#include <string>

struct SceneManager {
  // Adds a scene; its build index is the number of scenes registered before it.
  static void Register(std::string name, std::function<void()> build);
  // Asks for a scene change at the end of the current frame. Unknown names or indices are
  // logged and ignored.
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  // Builds a scene at once (start of a run, or a test): discards the old scene first.
  static void LoadSceneNow(int buildIndex);
  // Applies a pending load, if any. Called by the engine at the end of each frame.
  static void ApplyPendingLoad();
  // Name and build index of the scene on screen ("" and -1 before the first load).
  static const std::string& ActiveSceneName();
  static int ActiveSceneIndex();
  static int SceneCount();
  // Build index of a scene name, or -1.
  static int IndexOf(const std::string& name);
  // Removes every registration (tests).
  static void Clear();
};
