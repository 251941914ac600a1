// A real window under the display (Xvfb in CI): sizes changed by the program, fullscreen on and
// off, then a click at a button's new place through SDL's own event queue must reach it.
#include <SDL.h>

#include <cstdlib>

#include "app/options.h"
#include "app/window_runner.h"
#include "level_play/canvas_game_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "tests/screens/game_fixture.h"
#include "tools/screen_tour/screen_tour.h"

namespace {
using screen_tour::FindActive;

// The pointer events this test pushes carry this device number.
constexpr Uint32 kTestPointer = 77;

// Lets through only the test's own pointer events. Other tests' windows come and go over this
// one on the shared display, and each time the real pointer crosses into it the window system
// reports a move to where that pointer stands: between a pushed press and release it moved
// the click off the button.
int OnlyTheTestPointer(void* /*unused*/, SDL_Event* e) {
  switch (e->type) {
    case SDL_MOUSEMOTION:
      return e->motion.which == kTestPointer;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e->button.which == kTestPointer;
    case SDL_MOUSEWHEEL:
      return e->wheel.which == kTestPointer;
    default:
      return 1;
  }
}

class WindowResize : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    options_.windowWidth = 1280;
    options_.windowHeight = 720;
  }
  // Once the window is open: only the test's own pointer events reach it (until it closes).
  static void KeepOutOtherPointerEvents() { SDL_SetEventFilter(OnlyTheTestPointer, nullptr); }

  // Turns of the window loop, each one frame of 1/60 s, without waiting for the clock.
  static void Turns(GameWindow& window, int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(window.HandleEvents());
      Engine::RunFrame(1.0f / 60.0f);
      SDL_RenderPresent(SDL_GetRenderer(window.window()));
    }
  }

  // The drawable size the renderer reports now.
  static SDL_Point Drawable(GameWindow& window) {
    SDL_Point p{0, 0};
    SDL_GetRendererOutputSize(SDL_GetRenderer(window.window()), &p.x, &p.y);
    return p;
  }

  // A left click on the widget where a player would (the centre of its part on screen), sent as
  // SDL window events (top-left, y down).
  static void ClickThroughSdl(GameWindow& window, const std::string& name) {
    GameObject* go = FindActive(name);
    ASSERT_NE(go, nullptr) << name;
    const Vector2 c = UI::TapPoint(go->GetComponent<RectTransform>()->screenRect());
    const int x = static_cast<int>(c.x);
    const int y = Screen::height - static_cast<int>(c.y);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = SDL_GetWindowID(window.window());
      e.button.which = kTestPointer;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
      Turns(window, 1);
    }
  }

  // A key pressed and let go, as SDL reports it.
  static void PressKey(GameWindow& window, SDL_Keycode sym, SDL_Scancode scancode) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.windowID = SDL_GetWindowID(window.window());
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = sym;
      e.key.keysym.scancode = scancode;
      SDL_PushEvent(&e);
      Turns(window, 1);
    }
    Turns(window, 2);
  }
  static void PressF11(GameWindow& window) { PressKey(window, SDLK_F11, SDL_SCANCODE_F11); }

  // Screen, camera and canvas agree with what the window draws into.
  static void ExpectFollowsWindow(GameWindow& window) {
    const SDL_Point d = Drawable(window);
    EXPECT_EQ(Screen::width, d.x);
    EXPECT_EQ(Screen::height, d.y);
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->aspect(),
                    static_cast<float>(Screen::viewWidth) / static_cast<float>(Screen::viewHeight));
  }

  Options options_;
};

TEST_F(WindowResize, AClickAfterResizesAndFullscreenTwiceReachesTheButtonAtItsNewPlace) {
  GameWindow window(options_);
  ASSERT_TRUE(window.isOpen());
  KeepOutOtherPointerEvents();
  SceneManager::LoadSceneNow(0);
  Turns(window, 180);
  const SDL_Point sizes[] = {{900, 900}, {1600, 700}, {700, 1000}, {1000, 750}};
  for (SDL_Point s : sizes) {
    SDL_SetWindowSize(window.window(), s.x, s.y);
    Turns(window, 3);
    SCOPED_TRACE(std::to_string(s.x) + "x" + std::to_string(s.y));
    ExpectFollowsWindow(window);
  }
  // F11 twice: fullscreen on the display, then back to the windowed size. (Without a window
  // manager SDL used to keep the display's size while the window shrank back: the picture was
  // drawn too large and every click landed elsewhere.)
  PressF11(window);
  EXPECT_NE(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  ExpectFollowsWindow(window);
  PressF11(window);
  ASSERT_EQ(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  int w = 0, h = 0;
  SDL_GetWindowSize(window.window(), &w, &h);
  EXPECT_EQ(w, 1000);
  EXPECT_EQ(h, 750);
  ExpectFollowsWindow(window);
  EXPECT_EQ(Screen::width, 1000);

  ClickThroughSdl(window, "Boton principal");
  Turns(window, 30);
  EXPECT_NE(FindActive("Mundos"), nullptr) << "the play button opens the world page";
  EXPECT_EQ(FindActive("Principal"), nullptr);
}

TEST_F(WindowResize, APortraitWindowLetterboxesPlayAndMapsTheClickOverTheWholeWindow) {
  options_.windowWidth = 540;
  options_.windowHeight = 960;
  GameWindow window(options_);
  ASSERT_TRUE(window.isOpen());
  KeepOutOtherPointerEvents();
  LevelManager::nivel = 1;
  SceneManager::LoadSceneNow(SceneManager::IndexOf("Gameplay"));
  Turns(window, 300);
  const SDL_Point d = Drawable(window);
  ASSERT_LT(d.x, d.y);
  ASSERT_GT(Camera::main()->minimumAspect, 1.0f);
  EXPECT_EQ(Screen::width, d.x);
  EXPECT_EQ(Screen::height, d.y);
  EXPECT_EQ(Screen::viewWidth, d.x);
  EXPECT_NEAR(static_cast<float>(Screen::viewWidth) / static_cast<float>(Screen::viewHeight),
              Camera::main()->minimumAspect, 0.01f);
  EXPECT_LE(std::abs(Screen::viewY - (d.y - Screen::viewY - Screen::viewHeight)), 1)
      << "the view sits between even bars";

  // The pause button waits in the bar above the world view; a click there reaches it.
  GameObject* pausa = FindActive("Boton pausa");
  ASSERT_NE(pausa, nullptr);
  EXPECT_GT(pausa->GetComponent<RectTransform>()->screenRect().center().y,
            static_cast<float>(Screen::viewY + Screen::viewHeight));
  ClickThroughSdl(window, "Boton pausa");
  Turns(window, 2);
  EXPECT_NE(FindActive("Pausa"), nullptr) << "the pause button takes the click in the bar";
  EXPECT_EQ(Time::timeScale, 0.0f);
  // A phone's back key closes the pause, as its resume button does.
  PressKey(window, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK);
  EXPECT_EQ(FindActive("Pausa"), nullptr);
  EXPECT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
