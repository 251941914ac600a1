// Runners that draw: the windowed game loop and the offscreen (headless) screenshot run.
#pragma once

#include <memory>

#include "app/frame_pacing.h"
#include "app/options.h"

class ScriptedRun;
struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

// The game's window: SDL window and renderer, SDL events into the input layer, one engine frame
// per turn, then present and pacing. Every change of the drawable size (a resize, fullscreen on
// or off, a move to another display) reaches the screen, the canvases, the camera and the
// pointer mapping at the next turn, whether or not SDL reported it.
class GameWindow {
 public:
  explicit GameWindow(const Options& options);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // True when the window and its renderer exist.
  bool isOpen() const { return renderer_ != nullptr && !tooLarge_; }
  // The renderer cannot draw a picture the window's size (the reason is logged).
  bool tooLarge() const { return tooLarge_; }
  // Handles pending events (before each frame). While `replaying`, the live pointer is ignored
  // and the screen keeps its recorded size, shown scaled in a resized window. False once the
  // game is quitting.
  bool HandleEvents(bool replaying = false);
  // Wall seconds since the last call (or since the window opened).
  float ElapsedSeconds();
  // Shows the frame, then waits off what is left of the frame time: `frameSeconds` when above
  // 0 (a replay's recorded frame), else a frame at the pacing rate.
  void PresentAndPace(double frameSeconds = 0);
  SDL_Window* window() const { return window_; }

 private:
  void Feed(const SDL_Event& e);
  // F11: fullscreen on the window's display, or back to the windowed size.
  void ToggleFullscreen();
  // Reads the drawable size and the display's refresh rate again.
  void SyncSurface();
  // SDL window coordinates (top-left, y down, in window points) to screen pixels (the whole
  // surface, bottom-left, y up).
  Vector2 ToScreen(float x, float y) const;

  const Options& options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoUp_ = false;
  bool replaying_ = false;
  bool tooLarge_ = false;
  int vsync_ = 0;
  int refreshHz_ = 0;
  int windowedWidth_ = 0, windowedHeight_ = 0;  // size before fullscreen
  float pointsToPixelsX_ = 1, pointsToPixelsY_ = 1;
  unsigned long long previous_ = 0;
  FramePacer pacer_;
};

// SDL's video subsystem held for a whole windowed run, started before the audio device begins
// to open on its own thread (that opening reads SDL settings the video start writes). A failed
// start is not reported here: the window tries again and reports.
class VideoSubsystem {
 public:
  explicit VideoSubsystem(bool wanted);
  ~VideoSubsystem();
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;

 private:
  bool up_ = false;
};

// The windowed run, one turn at a time: the window, then per turn its events, one engine
// frame, the present and the pacing. `run` feeds its events before every frame and, replaying,
// sets each frame's length (and paces the window by it). Both must outlive the loop.
class WindowLoop {
 public:
  // Starts decoding the first frame's pictures, then opens the window.
  WindowLoop(const Options& options, ScriptedRun& run);
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  bool isOpen() const { return window_.isOpen(); }
  // The renderer cannot draw a picture the window's size (see GameWindow).
  bool tooLarge() const { return window_.tooLarge(); }
  // One turn. False once the run is over: quit, options.frames, or the end of the scripted
  // run when no frame count is set (the last frame has then been presented).
  bool Turn();
  // The run's exit code so far (1 after a screenshot that could not be written).
  int code() const { return code_; }
  // Frames presented so far.
  int framesPresented() const { return frame_; }
  // After the last turn, where the run does not return to its caller (the browser): the
  // scripted run's result (ScriptedRun::Finish) folded into code().
  int FinishScriptedRun();

 private:
  const Options& options_;
  ScriptedRun& run_;
  bool decodingAhead_;  // before the window: pictures decode while SDL makes it
  GameWindow window_;
  int last_;
  bool scripted_;
  int frame_ = 0;
  int code_ = 0;
};

// Runs the loop's turns until it is over, then closes it: a plain loop on the desktop; in the
// browser the page's frame callback runs them and this never returns. Returns the exit code.
int DriveWindowLoop(std::unique_ptr<WindowLoop> loop);

// Opens the window and runs its loop until it is over (see WindowLoop). Returns the exit code.
int RunWindowed(const Options& options, ScriptedRun& run);
// Headless frames drawn into a software surface of the window size, for --screenshot without
// a display; the screenshot shows the last frame. Returns the exit code.
int RunOffscreen(const Options& options, ScriptedRun& run);
