// Engine: one frame of the game loop, driven by a runner (windowed, headless or a test), and
// the services (physics, input, rendering, audio) that plug into fixed points of the frame.
//
// Frame order: input, fixed steps (FixedUpdate, physics and its contact calls), Start,
// Update, timed sequences and delayed calls, tweens, LateUpdate, render, end-of-frame
// destruction, pending scene load.
#pragma once

#include <cstdint>
#include <type_traits>

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Start of a frame: read or inject input, send pointer calls.
  virtual void BeginFrame() {}
  // One physics step of dt scaled seconds, after the components' FixedUpdate.
  virtual void FixedStep(float /*dt*/) {}
  // After LateUpdate: draw the frame.
  virtual void Render() {}
  // Before a scene's objects are discarded by a scene load.
  virtual void BeforeSceneUnload() {}
  // Engine::Reset: drop every per-run state.
  virtual void Reset() {}
};

struct Engine {
  // Per-frame hooks of a system, as a mask.
  enum SystemHook : uint8_t { kBeginFrame = 1, kFixedStep = 2, kRender = 4 };

  // Plugs a service in (not owned). Systems run in the order they were added; adding one twice
  // does nothing. Each frame calls only the per-frame hooks T overrides (every hook when T is
  // EngineSystem itself, whose overrides cannot be seen).
  template <class T>
  static void AddSystem(T* system) {
    AddSystemWithHooks(system, HooksOf<T>());
  }
  static void RemoveSystem(EngineSystem* system);
  // Runs one frame lasting realSeconds of wall time (scaled by Time::timeScale for the game).
  // Long frames are clamped to a third of a second so physics never spirals.
  static void RunFrame(float realSeconds);
  // Tells the systems a scene is about to be discarded.
  static void BeforeSceneUnload();
  // Destroys every object, stops every tween and sequence, resets time and every system
  // (a new run, or between tests). Scenes stay registered.
  static void Reset();
  // Scaled time not yet consumed by fixed steps (0 <= value < fixed step).
  static float FixedAccumulator();
  // Drops that time, so that the next fixed step comes one whole step from now: the simulation
  // made afresh starts its clock too, and where its steps fall among the frames does not carry
  // over from before.
  static void RestartFixedSteps();
  // True while RunFrame is running (false between frames); the scheduler uses it so that a wait
  // begun during a frame does not count that frame's delta.
  static bool InFrame();

 private:
  // The per-frame hooks T declares itself or inherits from a class between it and
  // EngineSystem: those whose member pointers are not EngineSystem's own.
  template <class T>
  static constexpr uint8_t HooksOf() {
    static_assert(std::is_base_of_v<EngineSystem, T>);
    if constexpr (std::is_same_v<T, EngineSystem>) {
      return kBeginFrame | kFixedStep | kRender;
    } else {
      uint8_t hooks = 0;
      if constexpr (!std::is_same_v<decltype(&T::BeginFrame), void (EngineSystem::*)()>)
        hooks |= kBeginFrame;
      if constexpr (!std::is_same_v<decltype(&T::FixedStep), void (EngineSystem::*)(float)>)
        hooks |= kFixedStep;
      if constexpr (!std::is_same_v<decltype(&T::Render), void (EngineSystem::*)()>)
        hooks |= kRender;
      return hooks;
    }
  }
  static void AddSystemWithHooks(EngineSystem* system, uint8_t hooks);
};
