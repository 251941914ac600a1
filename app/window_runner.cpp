// Window loop: SDL events to the input layer, one engine frame per loop turn, pacing by the
// target frame rate or vertical sync, optional screenshot of the last frame.
#include "app/window_runner.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/present/render_system.h"
#include "scripted_play/scripted_run.h"

namespace {
// Screenshot runs without --frames shoot this frame.
constexpr int kDefaultScreenshotFrame = 60;

// The number of the last frame, or -1 to run on (until quit, or the end of the scripted run).
int LastFrame(const Options& o, const ScriptedRun& run) {
  if (o.frames > 0) return o.frames;
  if (!run.player().Finished() || run.recordedFrames() > 0) return -1;
  return o.screenshot.empty() ? -1 : kDefaultScreenshotFrame;
}

// Whether frame number `frame` (1-based) was the last one to run.
bool IsLast(int frame, int last, const ScriptedRun& run, bool scripted) {
  return last > 0 ? frame >= last : scripted && run.Over();
}

// SDL window coordinates (top-left, y down) to input pixels (bottom-left, y up).
Vector2 ToPixel(int x, int y) {
  return {static_cast<float>(x), static_cast<float>(Screen::height - y)};
}

bool IsPointerEvent(Uint32 type) {
  return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION ||
         type == SDL_MOUSEWHEEL || type == SDL_FINGERDOWN || type == SDL_FINGERMOTION ||
         type == SDL_FINGERUP;
}

// A replay plays only its recorded input, at its recorded screen size: the live pointer is
// ignored and a resized window shows the recorded picture scaled.
void FeedEvent(const SDL_Event& e, SDL_Window* window, SDL_Renderer* renderer, bool replaying) {
  if (replaying && IsPointerEvent(e.type)) return;
  switch (e.type) {
    case SDL_QUIT:
      Application::Quit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        int w = 0, h = 0;
        if (replaying)
          SDL_RenderSetLogicalSize(renderer, Screen::width, Screen::height);
        else if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0)
          Screen::SetSize(w, h);
      }
      // Focus changes pause nothing: the game decides what losing focus means.
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL buttons 1 left, 2 middle, 3 right; the input layer counts 0 primary, 1 secondary,
      // 2 middle.
      const int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                    : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                          : 2;
      Input::FeedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, ToPixel(e.button.x, e.button.y));
      break;
    }
    case SDL_MOUSEMOTION:
      Input::FeedMouseMove(ToPixel(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      float notches = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      Input::FeedWheel(notches);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window; SDL also sends a mouse event for the
      // first finger, so taps drive the pointer calls like clicks do.
      const Vector2 p{e.tfinger.x * Screen::width, (1.0f - e.tfinger.y) * Screen::height};
      const int id = static_cast<int>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN)
        Input::FeedTouchDown(id, p);
      else if (e.type == SDL_FINGERMOTION)
        Input::FeedTouchMove(id, p);
      else
        Input::FeedTouchUp(id, p);
      break;
    }
    default:
      break;
  }
}

SDL_Renderer* MakeRenderer(SDL_Window* window, bool vsync) {
  const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync)) return r;
  LogWarning("no accelerated renderer (%s); drawing in software", SDL_GetError());
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool Shoot(const Options& o) {
  if (RenderSystem::SaveScreenshot(o.screenshot)) {
    LogInfo("screenshot written to %s", o.screenshot.c_str());
    return true;
  }
  return false;
}
}  // namespace

int RunWindowed(const Options& o, ScriptedRun& run) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError("cannot open a window: %s (use --headless to run without one)", SDL_GetError());
    return 1;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow("Resortera", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        o.windowWidth, o.windowHeight, flags);
  if (window == nullptr) {
    LogError("cannot open a window: %s", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 1;
  }
  int vsync = QualitySettings::vSyncCount;
  SDL_Renderer* renderer = MakeRenderer(window, vsync > 0);
  if (renderer == nullptr) {
    LogError("cannot draw into the window: %s", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 1;
  }
  RenderSystem::Attach(renderer);

  const int last = LastFrame(o, run);
  const bool scripted = !run.player().Finished() || run.recordedFrames() > 0;
  const double tick = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 previous = SDL_GetPerformanceCounter();
  int code = 0;
  for (int frame = 1; !Application::IsQuitting(); ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) FeedEvent(e, window, renderer, run.recordedFrames() > 0);
    if (Application::IsQuitting()) break;
    if (QualitySettings::vSyncCount != vsync) {
      vsync = QualitySettings::vSyncCount;
      SDL_RenderSetVSync(renderer, vsync > 0 ? 1 : 0);
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // A screenshot run steps fixed frames, so frame N shows the same moment on any machine.
    const float real = static_cast<float>((now - previous) / tick);
    const float dt = run.BeforeFrame(o.screenshot.empty() ? real : o.dt);
    Engine::RunFrame(dt);
    run.AfterFrame(dt);
    previous = now;
    const bool done = IsLast(frame, last, run, scripted);
    if (done && !o.screenshot.empty() && !Shoot(o)) code = 1;
    SDL_RenderPresent(renderer);
    if (done) break;
    // Without vertical sync, sleep off what is left of the target frame time (a replay's
    // recorded frame length, so it plays at the speed it was played).
    const bool replaying = run.recordedFrames() > 0;
    if (vsync <= 0 && (replaying || Application::targetFrameRate > 0)) {
      const double budget = replaying ? dt : 1.0 / Application::targetFrameRate;
      const double spent = (SDL_GetPerformanceCounter() - now) / tick;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  RenderSystem::Attach(nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return code;
}

int RunOffscreen(const Options& o, ScriptedRun& run) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, o.windowWidth, o.windowHeight, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (renderer == nullptr) {
    LogError("cannot draw offscreen: %s", SDL_GetError());
    SDL_FreeSurface(surface);
    return 1;
  }
  RenderSystem::Attach(renderer);
  const int last = LastFrame(o, run);
  const bool scripted = !run.player().Finished() || run.recordedFrames() > 0;
  int code = 0;
  for (int frame = 1; !Application::IsQuitting(); ++frame) {
    const float dt = run.BeforeFrame(o.dt);
    Engine::RunFrame(dt);
    run.AfterFrame(dt);
    if (IsLast(frame, last, run, scripted)) {
      if (!Shoot(o)) code = 1;
      break;
    }
  }
  RenderSystem::Attach(nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return code;
}
