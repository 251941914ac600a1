// Engine: one frame of the game loop, driven by a runner (windowed, headless or a test), and
// the services (physics, input, rendering, audio) that plug into fixed points of the frame.
//
// Frame order: input, fixed steps (FixedUpdate, physics and its contact calls), Start,
// Update, timed sequences and delayed calls, tweens, LateUpdate, render, end-of-frame
// destruction, pending scene load.
#pragma once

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
  // Plugs a service in (not owned). Systems run in the order they were added; adding one twice
  // does nothing.
  static void AddSystem(EngineSystem* system);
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
  // True while RunFrame is running (false between frames); the scheduler uses it so that a wait
  // begun during a frame does not count that frame's delta.
  static bool InFrame();
};
