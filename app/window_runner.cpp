// Window loop: SDL events to the input layer, one engine frame per loop turn, pacing at the
// display's refresh rate (or --fps) under the game's target frame rate, optional screenshot of
// the last frame.
#include "app/window_runner.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/audio/audio.h"
#include "platform/core/application.h"
#include "platform/core/build_target.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/present/render_system.h"
#include "platform/render/sprites.h"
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

bool IsPointerEvent(Uint32 type) {
  return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION ||
         type == SDL_MOUSEWHEEL || type == SDL_FINGERDOWN || type == SDL_FINGERMOTION ||
         type == SDL_FINGERUP;
}

// False (the reason logged) when the renderer's pictures cannot be w x h pixels: what it drew
// would be cut, or fail.
bool DrawsSize(SDL_Renderer* renderer, int w, int h) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  const bool fits = (info.max_texture_width <= 0 || w <= info.max_texture_width) &&
                    (info.max_texture_height <= 0 || h <= info.max_texture_height);
  if (!fits)
    LogError(
        "a %dx%d picture is larger than the renderer draws (%dx%d at most); ask for a "
        "smaller --window",
        w, h, info.max_texture_width, info.max_texture_height);
  return fits;
}

int MouseButton(Uint8 sdlButton) {
  // SDL buttons 1 left, 2 middle, 3 right; the input layer counts 0 primary, 1 secondary,
  // 2 middle.
  return sdlButton == SDL_BUTTON_LEFT ? 0 : sdlButton == SDL_BUTTON_RIGHT ? 1 : 2;
}
}  // namespace

VideoSubsystem::VideoSubsystem(bool wanted)
    : up_(wanted && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}

VideoSubsystem::~VideoSubsystem() {
  if (up_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GameWindow::GameWindow(const Options& o) : options_(o) {
  // Usually held by the run already (the audio device may still be opening then: no subsystem
  // starts or stops meanwhile).
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    Audio::HasDevice();  // waits for the device's opening to end first
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      LogError("cannot open a window: %s (use --headless to run without one)", SDL_GetError());
      return;
    }
    videoUp_ = true;
  }
  // A page's canvas is drawn at the device's pixel ratio; its size follows the page's layout.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
                       (kBrowserBuild ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
  window_ = SDL_CreateWindow("Resortera", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             o.windowWidth, o.windowHeight, flags);
  if (window_ == nullptr) {
    LogError("cannot open a window: %s", SDL_GetError());
    return;
  }
  vsync_ = QualitySettings::vSyncCount;
  renderer_ = MakeRenderer(window_, vsync_ > 0);
  if (renderer_ == nullptr) {
    LogError("cannot draw into the window: %s", SDL_GetError());
    return;
  }
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && !DrawsSize(renderer_, w, h)) {
    tooLarge_ = true;
    return;
  }
  RenderSystem::Attach(renderer_);
  SyncSurface();
  previous_ = SDL_GetPerformanceCounter();
}

GameWindow::~GameWindow() {
  if (renderer_ != nullptr) {
    RenderSystem::Attach(nullptr);
    SDL_DestroyRenderer(renderer_);
  }
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::SyncSurface() {
  int w = 0, h = 0;
  const bool read = SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0;
  if (replaying_) {
    // A replay keeps its recorded screen size: a resized window shows that picture scaled.
    if (read && (w != Screen::width || h != Screen::height))
      SDL_RenderSetLogicalSize(renderer_, Screen::width, Screen::height);
  } else if (read && (w != Screen::width || h != Screen::height)) {
    Screen::SetSize(w, h);
  }
  int pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &pw, &ph);
  pointsToPixelsX_ = pw > 0 ? static_cast<float>(Screen::width) / static_cast<float>(pw) : 1.0f;
  pointsToPixelsY_ = ph > 0 ? static_cast<float>(Screen::height) / static_cast<float>(ph) : 1.0f;
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  refreshHz_ =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

void GameWindow::ToggleFullscreen() {
  if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    // Without a window manager the window returns to its old size but SDL keeps the display's
    // size, so the picture was drawn too large and clicks missed: give the size back in so.
    if (windowedWidth_ > 0 && windowedHeight_ > 0)
      SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  }
  SyncSurface();
}

Vector2 GameWindow::ToScreen(float x, float y) const {
  const float px = x * pointsToPixelsX_, py = y * pointsToPixelsY_;
  return {px, static_cast<float>(Screen::height) - py};
}

void GameWindow::Feed(const SDL_Event& e) {
  // A replay plays only its recorded input: the live pointer is ignored.
  if (replaying_ && IsPointerEvent(e.type)) return;
  switch (e.type) {
    case SDL_QUIT:
      Application::Quit();
      break;
    case SDL_WINDOWEVENT:
      // Sizes, moves between displays and fullscreen changes: read everything again, so the
      // pointer events after this one map to the new view. Focus changes pause nothing.
      SyncSurface();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      if (down && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
      // Esc on a desktop, the back key of a phone; a replay plays only its recorded keys.
      if (replaying_) break;
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) Input::FeedKey(Key::kEscape, down);
      if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) Input::FeedKey(Key::kBack, down);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      Input::FeedMouseButton(
          MouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
          ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      Input::FeedMouseMove(
          ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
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
      int pw = 0, ph = 0;
      SDL_GetWindowSize(window_, &pw, &ph);
      const Vector2 p =
          ToScreen(e.tfinger.x * static_cast<float>(pw), e.tfinger.y * static_cast<float>(ph));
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

bool GameWindow::HandleEvents(bool replaying) {
  replaying_ = replaying;
  // Polled every turn as well as on events: some window systems change the drawable without
  // telling (fullscreen off with no window manager).
  SyncSurface();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Feed(e);
  if (Application::IsQuitting()) return false;
  // The browser's frame callback follows the display already; a swap interval of 0 would move
  // it onto a timer.
  if (!kBrowserBuild && QualitySettings::vSyncCount != vsync_) {
    vsync_ = QualitySettings::vSyncCount;
    SDL_RenderSetVSync(renderer_, vsync_ > 0 ? 1 : 0);
  }
  return true;
}

float GameWindow::ElapsedSeconds() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const float seconds = static_cast<float>(static_cast<double>(now - previous_) /
                                           static_cast<double>(SDL_GetPerformanceFrequency()));
  previous_ = now;
  return seconds;
}

void GameWindow::PresentAndPace(double frameSeconds) {
  SDL_RenderPresent(renderer_);
  if (kBrowserBuild) return;  // the browser calls each frame when the display wants one
  const double tick = static_cast<double>(SDL_GetPerformanceFrequency());
  const double now = static_cast<double>(SDL_GetPerformanceCounter()) / tick;
  // A replay keeps its recorded frame lengths even with vertical sync; otherwise the present
  // already waited for the display.
  if (frameSeconds <= 0 && vsync_ > 0) return;
  const double period =
      frameSeconds > 0 ? frameSeconds
                       : 1.0 / PacingRate(Application::targetFrameRate, refreshHz_, options_.fps);
  const double wait = pacer_.WaitAfter(now, period);
  if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

namespace {
bool StartDecodingAhead() {
  Sprites::DecodeAhead(RenderSystem::PicturesOnShow());
  return true;
}
}  // namespace

WindowLoop::WindowLoop(const Options& o, ScriptedRun& run)
    : options_(o),
      run_(run),
      decodingAhead_(StartDecodingAhead()),
      window_(o),
      last_(LastFrame(o, run)),
      scripted_(!run.player().Finished() || run.recordedFrames() > 0) {}

bool WindowLoop::Turn() {
  if (!window_.HandleEvents(run_.recordedFrames() > 0)) return false;
  ++frame_;
  // A screenshot run steps fixed frames, so frame N shows the same moment on any machine.
  const float real = window_.ElapsedSeconds();
  const float dt = run_.BeforeFrame(options_.screenshot.empty() ? real : options_.dt);
  Engine::RunFrame(dt);
  run_.AfterFrame();
  const bool done = IsLast(frame_, last_, run_, scripted_);
  if (done && !options_.screenshot.empty() && !Shoot(options_)) code_ = 1;
  // A replay plays at the speed it was played: each frame takes its recorded length.
  window_.PresentAndPace(run_.recordedFrames() > 0 ? dt : 0);
  return !done;
}

int WindowLoop::FinishScriptedRun() {
  const int scripted = run_.Finish();
  if (code_ == 0) code_ = scripted;
  return code_;
}

int RunWindowed(const Options& o, ScriptedRun& run) {
  // On the heap: in the browser the page's frame callback runs the turns after this function
  // has been left.
  auto loop = std::make_unique<WindowLoop>(o, run);
  if (loop->tooLarge()) return 2;
  if (!loop->isOpen()) return 1;
  return DriveWindowLoop(std::move(loop));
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
  if (!DrawsSize(renderer, o.windowWidth, o.windowHeight)) {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return 2;
  }
  RenderSystem::Attach(renderer);
  const int last = LastFrame(o, run);
  const bool scripted = !run.player().Finished() || run.recordedFrames() > 0;
  int code = 0;
  for (int frame = 1; !Application::IsQuitting(); ++frame) {
    const float dt = run.BeforeFrame(o.dt);
    Engine::RunFrame(dt);
    run.AfterFrame();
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
