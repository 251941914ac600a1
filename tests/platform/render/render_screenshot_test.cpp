// Pixels of a drawn frame: a sprite's colour at the sprite's place and a widget's colour at
// the widget's place, in a real window (under Xvfb when there is no display) and offscreen;
// text pictures are made once per change; the executable writes screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/platform/render/render_test_support.h"
#include "tests/platform/storage/storage_test_support.h"
#include "tests/run_binary.h"

namespace {
struct Pixel {
  int r, g, b;
};

class Screenshot : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    shot_ = assets_.root() + "/shot.png";
  }
  void TearDown() override {
    RenderTest::TearDown();
    if (window_) SDL_DestroyWindow(window_);
    if (image_) SDL_FreeSurface(image_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Camera at the origin, 100 px per unit on the 800x600 screen; a red 1x1-unit sprite at
  // world (-2, 0), i.e. pixels 150..250 x 250..350; a blue 100x100 widget at 600..700 x 400..500.
  void BuildScene() {
    assets_.WriteSprite("red", 100, 100, {230, 20, 20, 255});
    GameObject* cam = GameObject::Create("cam");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 3;
    camera->backgroundColor = {0, 0, 0, 1};
    GameObject* s = GameObject::Create("sprite");
    s->transform().SetPosition({-2, 0, 0});
    s->AddComponent<SpriteRenderer>()->sprite = Sprites::Get("red");
    GameObject* c = GameObject::Create("canvas");
    c->AddComponent<Canvas>();
    GameObject* w = GameObject::Create("widget");
    w->transform().SetParent(&c->transform(), false);
    auto* rt = w->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0, 0};
    rt->anchoredPosition = {600, 400};
    rt->sizeDelta = {100, 100};
    w->AddComponent<Image>()->color = {0.1f, 0.2f, 0.9f, 1};
  }

  void Capture() {
    Step(2);
    ASSERT_TRUE(RenderSystem::SaveScreenshot(shot_));
    SDL_Surface* loaded = IMG_Load(shot_.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    image_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(image_->w, 800);
    ASSERT_EQ(image_->h, 600);
  }

  // Pixel at (x, y) with y up from the bottom of the picture.
  Pixel At(int x, int yUp) const {
    const int y = image_->h - 1 - yUp;
    const auto* row = static_cast<const Uint8*>(image_->pixels) + y * image_->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2]};
  }

  void ExpectSceneColours() {
    const Pixel sprite = At(200, 300), widget = At(650, 450), empty = At(400, 100);
    EXPECT_GT(sprite.r, 200);
    EXPECT_LT(sprite.g, 60);
    EXPECT_LT(widget.r, 60);
    EXPECT_GT(widget.b, 200);
    EXPECT_LT(empty.r + empty.g + empty.b, 30);
    // Edges land where the camera maps them (a pixel of slack either way).
    EXPECT_GT(At(152, 300).r, 200);
    EXPECT_LT(At(147, 300).r, 30);
    EXPECT_GT(At(650, 497).b, 200);
    EXPECT_LT(At(650, 503).b, 30);
  }

  std::string shot_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* image_ = nullptr;
  bool video_ = false;
};

TEST_F(Screenshot, WindowShowsSpriteAndWidgetColours) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
  video_ = true;
  window_ = SDL_CreateWindow("render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800,
                             600, 0);
  if (window_ == nullptr) GTEST_SKIP() << "no window: " << SDL_GetError();
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  RenderSystem::Attach(renderer_);
  ASSERT_EQ(Screen::width, 800);
  BuildScene();
  Capture();
  ExpectSceneColours();
}

TEST_F(Screenshot, OffscreenSurfaceShowsTheSameFrame) {
  UseOffscreen();
  BuildScene();
  Capture();
  ExpectSceneColours();
}

// A picture that cannot be written is a failure, and what stood at the path stays whole: the
// PNG encoder's own writes said nothing of a full disk and left an empty file.
TEST_F(Screenshot, AFailedWriteIsReportedAndLeavesTheOldPicture) {
  UseOffscreen();
  BuildScene();
  Capture();
  const std::uintmax_t before = std::filesystem::file_size(shot_);
  for (const FileCall failing : {FileCall::kCreate, FileCall::kWrite, FileCall::kRename}) {
    SCOPED_TRACE(static_cast<int>(failing));
    const storage_test::ScopedFileFaults full(
        [&](FileCall call, const std::string&) { return call == failing ? ENOSPC : 0; });
    EXPECT_FALSE(RenderSystem::SaveScreenshot(shot_));
    EXPECT_EQ(std::filesystem::file_size(shot_), before);
  }
  SDL_Surface* old = IMG_Load(shot_.c_str());
  EXPECT_NE(old, nullptr) << IMG_GetError();
  SDL_FreeSurface(old);
}

TEST_F(Screenshot, SortingOrderThenCreationOrderDecideWhatIsOnTop) {
  UseOffscreen();
  BuildScene();
  assets_.WriteSprite("green", 100, 100, {20, 220, 20, 255});
  GameObject* g = GameObject::Create("green");
  g->transform().SetPosition({-2, 0, 0});
  auto* green = g->AddComponent<SpriteRenderer>();
  green->sprite = Sprites::Get("green");
  Capture();
  EXPECT_GT(At(200, 300).g, 200);  // made later, same order: on top
  SDL_FreeSurface(image_);
  image_ = nullptr;
  green->sortingOrder = -1;
  Capture();
  EXPECT_GT(At(200, 300).r, 200);  // lower order: behind the red one
  green->sortingOrder = 0;
  green->SetEnabled(false);
  green->color = {1, 1, 1, 1};
  SDL_FreeSurface(image_);
  image_ = nullptr;
  Capture();
  EXPECT_GT(At(200, 300).r, 200);
}

TEST_F(Screenshot, FilledImageShowsOnlyItsFill) {
  UseOffscreen();
  BuildScene();
  Image* img = GameObject::Find("widget")->GetComponent<Image>();
  img->type = Image::Type::kFilled;
  img->fillAmount = 0.5f;
  Capture();
  EXPECT_GT(At(620, 450).b, 200);
  EXPECT_LT(At(680, 450).b, 30);
}

TEST_F(Screenshot, TextIsRenderedOncePerChange) {
  if (!assets_.hasFont()) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
  UseOffscreen();
  BuildScene();
  GameObject* c = GameObject::Find("canvas");
  GameObject* t = GameObject::Create("label");
  t->transform().SetParent(&c->transform(), false);
  auto* rt = t->AddComponent<RectTransform>();
  rt->sizeDelta = {300, 60};
  auto* text = t->AddComponent<Text>();
  text->text = "Score 120";
  text->fontSize = 40;
  text->alignment = TextAnchor::kMiddleCenter;
  Step(5);
  EXPECT_EQ(text->renderCount(), 1);
  text->color = {1, 0, 0, 1};
  text->text = std::string("Score ") + "120";
  Step(3);
  EXPECT_EQ(text->renderCount(), 1);
  text->text = "Score 130";
  Step(3);
  EXPECT_EQ(text->renderCount(), 2);
  text->fontSize = 20;
  Step(1);
  EXPECT_EQ(text->renderCount(), 3);
  Capture();
  int lit = 0;  // red glyph pixels around the centre of the screen
  for (int x = 250; x < 550; ++x)
    for (int y = 280; y < 320; ++y) lit += At(x, y).r > 150 && At(x, y).g < 80;
  EXPECT_GT(lit, 50);
}

// The executable: --screenshot writes a PNG of the window size offscreen (and in a window when
// a display is there).
TEST(ScreenshotCommand, WritesAPngOfTheRequestedSize) {
  // The menu it draws reads the save of this data folder, not the user's.
  const std::string data = ScratchPath("cli_shot_data");
  struct Mode {
    const char* flags;
    bool needsDisplay;
  };
  for (const Mode& m : {Mode{"--headless", false}, Mode{"", true}}) {
    if (m.needsDisplay && std::getenv("DISPLAY") == nullptr) continue;
    const std::string out = ScratchPath("cli_shot.png");
    std::filesystem::remove(out);
    const std::string cmd = std::string(RESORTERA_BINARY) + " " + m.flags +
                            " --window 320x240 --frames 3 --data-dir " + data + " --screenshot " +
                            out + " > /dev/null 2>&1";
    SCOPED_TRACE(cmd);
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    SDL_Surface* s = IMG_Load(out.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 320);
    EXPECT_EQ(s->h, 240);
    SDL_FreeSurface(s);
    std::filesystem::remove(out);
  }
  std::filesystem::remove_all(data);
}
}  // namespace
