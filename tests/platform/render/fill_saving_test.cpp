// The world pass leaves out what opaque pictures drawn later hide, and copies opaque pictures
// without blending: every byte of the frame must be what plain SDL copies of the same pictures
// (all blended, nothing left out) give, offscreen on the software renderer and in a window on
// whatever renderer the display offers, while the frame's counts show the pixels saved.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/render_context.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "tests/platform/render/render_test_support.h"

namespace {
constexpr int kW = 800, kH = 600;
constexpr float kPixelsPerUnit = 100;  // the camera's: half a view of 3 units over 300 px

using Texel = std::function<SDL_Color(int x, int y)>;

// A placed picture, for the game's scene and for the plain SDL copy alike.
struct Placed {
  const char* name;
  int w, h;             // texels
  float texelsPerUnit;  // sprites.json
  Texel texel;
  Vector2 at;         // world position of the picture's centre
  float degrees = 0;  // counter-clockwise
  Color tint = Color::white();
  int order = 0;
  bool flipX = false, flipY = false;
};

// Every texel differs, so a copy that lands a texel off shows.
SDL_Color Pattern(int x, int y, Uint8 alpha) {
  return {static_cast<Uint8>(x * 23 + y * 7), static_cast<Uint8>(y * 31 + x),
          static_cast<Uint8>(x * y), alpha};
}

const Placed kSky{
    "sky",          40,  30, 4, [](int x, int y) { return Pattern(x, y, 255); }, {0.03f, 0.3f}, 0,
    Color::white(), -100};
// Soft top rows over opaque ones; its top edge lies at about pixel 470, its opaque rows from
// about 545 down past the bottom of the view, across all of its width.
const Placed kGround{"ground",
                     40,
                     10,
                     4,
                     [](int x, int y) { return Pattern(x, y, y < 3 ? Uint8(x * 6) : Uint8{255}); },
                     {0.013f, -2.9537f},
                     0,
                     Color::white(),
                     -10};
const Placed kGlass{
    "glass",        16, 16, 10, [](int x, int y) { return Pattern(x, y, 128); }, {1, -2.6f}, 0,
    Color::white(), -50};
const Placed kBuried{
    "buried",       8,  8, 10, [](int x, int y) { return Pattern(x, y, 255); }, {-2, -2.9f}, 0,
    Color::white(), -20};
const Placed kFront{"front",
                    20,
                    12,
                    10,
                    [](int x, int y) { return Pattern(x, y, Uint8(x * 12)); },
                    {-1, 0},
                    30,
                    Color::white(),
                    5};
const Placed kFaded{"faded",
                    10,
                    10,
                    5,
                    [](int x, int y) { return Pattern(x, y, 255); },
                    {2, 1},
                    0,
                    {0.9f, 0.6f, 0.3f, 0.5f},
                    0};

void WritePicture(const TempAssets& assets, const Placed& p) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_ABGR8888);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const SDL_Color c = p.texel(x, y);
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
          SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
    }
  IMG_SavePNG(s, (assets.root() + "/sprites/" + p.name + ".png").c_str());
  SDL_FreeSurface(s);
}

class FillSavingTest : public RenderTest {
 protected:
  void TearDown() override {
    RenderTest::TearDown();
    for (SDL_Texture* t : plain_) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Offscreen (software) or in a window; false when there is no display for one.
  bool Open(bool window) {
    if (!window) {
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer_ = SDL_CreateSoftwareRenderer(surface_);
    } else {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
      video_ = true;
      window_ =
          SDL_CreateWindow("fill", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kW, kH, 0);
      if (window_ == nullptr) return false;
      renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (renderer_ == nullptr) return false;
    RenderSystem::Attach(renderer_);
    return true;
  }

  void Build(const std::vector<Placed>& scene) {
    std::string settings = "{";
    for (const Placed& p : scene) {
      WritePicture(assets_, p);
      settings += std::string(settings.size() > 1 ? "," : "") + "\"" + p.name +
                  "\": {\"pixelsPerUnit\": " + std::to_string(p.texelsPerUnit) + "}";
    }
    assets_.WriteFile("sprites/sprites.json", settings + "}");
    GameObject* cam = GameObject::Create("cam");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 3;
    camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    for (const Placed& p : scene) {
      GameObject* go = GameObject::Create(p.name);
      go->transform().SetPosition({p.at.x, p.at.y, 0});
      go->transform().SetRotation(p.degrees);
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->sprite = Sprites::Get(p.name);
      sr->color = p.tint;
      sr->sortingOrder = p.order;
      sr->flipX = p.flipX;
      sr->flipY = p.flipY;
    }
    scene_ = scene;
  }

  std::vector<Uint32> Read() {
    std::vector<Uint32> out(kW * kH);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kW * 4);
    return out;
  }

  // The game's frame, then the same pictures copied by plain SDL calls, every one blended and
  // drawn whole, into the same renderer: the number of pixels that differ.
  long Differences() {
    Step(1);
    const std::vector<Uint32> game = Read();
    SDL_SetRenderDrawColor(renderer_, 51, 77, 102, 255);
    SDL_RenderClear(renderer_);
    std::vector<const Placed*> order;
    for (const Placed& p : scene_) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(),
                     [](const Placed* a, const Placed* b) { return a->order < b->order; });
    for (const Placed* p : order) {
      SDL_Surface* loaded = IMG_Load((assets_.root() + "/sprites/" + p->name + ".png").c_str());
      SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
      SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, pixels);
      SDL_FreeSurface(pixels);
      plain_.push_back(t);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      const SDL_Color c = DrawContext::ToSdl(p->tint);
      SDL_SetTextureColorMod(t, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(t, c.a);
      // The camera's mapping and the picture's size as the sprite renderer works them out.
      const float w = static_cast<float>(p->w) / p->texelsPerUnit * 1 * kPixelsPerUnit;
      const float h = static_cast<float>(p->h) / p->texelsPerUnit * 1 * kPixelsPerUnit;
      const float px = (p->at.x - 0) * kPixelsPerUnit + static_cast<float>(kW) * 0.5f;
      const float py = static_cast<float>(kH) * 0.5f - (p->at.y - 0) * kPixelsPerUnit;
      const SDL_FRect dst{px - w * 0.5f, py - h * 0.5f, w, h};
      const SDL_FPoint centre{w * 0.5f, h * 0.5f};
      const int flip = (p->flipX ? SDL_FLIP_HORIZONTAL : 0) | (p->flipY ? SDL_FLIP_VERTICAL : 0);
      if (p->degrees == 0 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
      else
        SDL_RenderCopyExF(renderer_, t, nullptr, &dst, -static_cast<double>(p->degrees), &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }
    const std::vector<Uint32> plain = Read();
    long differ = 0;
    for (size_t i = 0; i < game.size(); ++i) differ += game[i] != plain[i];
    return differ;
  }

  std::vector<Placed> scene_;
  std::vector<SDL_Texture*> plain_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  bool video_ = false;
};

// Offscreen (false) or in a window (true).
class FillSaving : public FillSavingTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool Open() { return FillSavingTest::Open(GetParam()); }
};

TEST_P(FillSaving, WhatTheGroundHidesIsNotDrawnAndTheFrameIsTheSame) {
  if (!Open()) GTEST_SKIP() << "no window: " << SDL_GetError();
  Build({kSky, kGround, kGlass, kBuried, kFront, kFaded});
  EXPECT_EQ(Differences(), 0);
  EXPECT_EQ(RenderSystem::lastDrawCount(), 6);
  const FrameFill fill = RenderSystem::lastFrameFill();
  EXPECT_EQ(fill.draws, 6);
  // The ground's top edge lies at pixel row 300 + (2.9537 - 1.25) * 100, its opaque rows from
  // three texels (75 px) lower. The sky alone is opaque, and is drawn only down to them, give
  // or take the rows kept to spare.
  const double groundTop = 300 + (2.9537 - 1.25) * 100, opaqueFrom = groundTop + 75;
  EXPECT_NEAR(fill.pixels - fill.blendedPixels, kW * opaqueFrom, kW * 2.5);
  // What is blended: the ground to the bottom, the glass above the opaque rows (its top at row
  // 480), nothing of the buried picture, the turned one (200 x 120) and the faded one (200 x
  // 200) whole.
  EXPECT_NEAR(fill.blendedPixels,
              kW * (kH - groundTop) + 160 * (opaqueFrom - 480) + 200 * 120 + 200 * 200, kW * 2.5);
}

TEST_P(FillSaving, WhatAWholeOpaquePictureHidesIsNotDrawnAtAll) {
  if (!Open()) GTEST_SKIP() << "no window: " << SDL_GetError();
  Placed cover = kSky;
  cover.name = "cover";
  cover.order = 0;
  Build({kSky, cover, kFront});
  EXPECT_EQ(Differences(), 0);
  EXPECT_EQ(RenderSystem::lastDrawCount(), 2);  // the sky under the cover is left out
  const FrameFill fill = RenderSystem::lastFrameFill();
  EXPECT_NEAR(fill.pixels - fill.blendedPixels, kW * kH, 1);
}

TEST_P(FillSaving, ATranslucentOrTurnedCoverHidesNothing) {
  if (!Open()) GTEST_SKIP() << "no window: " << SDL_GetError();
  Placed faded = kGround, turned = kGround;
  faded.name = "faded_ground";
  faded.tint.a = 0.9f;
  turned.name = "turned_ground";
  turned.at.y -= 0.4f;
  turned.degrees = 0.5f;
  turned.order = -5;
  Build({kSky, faded, turned});
  EXPECT_EQ(Differences(), 0);
  const FrameFill fill = RenderSystem::lastFrameFill();
  // The sky is drawn whole, unblended; both grounds blend.
  EXPECT_NEAR(fill.pixels - fill.blendedPixels, kW * kH, 1);
}

INSTANTIATE_TEST_SUITE_P(Renderers, FillSaving, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Window" : "Offscreen"; });

struct Mirror {
  const char* name;
  bool flipX, flipY;
  double opaqueFromTexel;  // the first opaque row on screen, in texels from the ground's top
};

class MirroredGround : public FillSavingTest,
                       public ::testing::WithParamInterface<std::tuple<bool, Mirror>> {};

// A mirrored picture is drawn as a turned copy; its opaque rows hide the same pixels as an
// unmirrored one's. Upside down, its opaque rows come first and the soft ones last, past the
// bottom of the view.
TEST_P(MirroredGround, HidesWhatItCoversAndTheFrameIsTheSame) {
  const auto& [window, mirror] = GetParam();
  if (!Open(window)) GTEST_SKIP() << "no window: " << SDL_GetError();
  Placed ground = kGround;
  ground.flipX = mirror.flipX;
  ground.flipY = mirror.flipY;
  Build({kSky, ground, kBuried, kFront});
  EXPECT_EQ(Differences(), 0);
  const FrameFill fill = RenderSystem::lastFrameFill();
  const double groundTop = 300 + (2.9537 - 1.25) * 100;
  EXPECT_NEAR(fill.pixels - fill.blendedPixels, kW * (groundTop + mirror.opaqueFromTexel * 25),
              kW * 2.5);
  // Blended: the ground down to the bottom and the turned picture; the buried one, clipped to
  // what the ground leaves open, fills nothing.
  EXPECT_NEAR(fill.blendedPixels, kW * (kH - groundTop) + 200 * 120, kW * 2.5);
}

INSTANTIATE_TEST_SUITE_P(Renderers, MirroredGround,
                         ::testing::Combine(::testing::Values(false, true),
                                            ::testing::Values(Mirror{"LeftToRight", true, false, 3},
                                                              Mirror{"UpsideDown", false, true, 0},
                                                              Mirror{"Both", true, true, 0})),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param) ? "Window" : "Offscreen") +
                                  std::get<1>(param.param).name;
                         });

struct Background {
  const char* name;
  std::vector<Placed> scene;
  int clears;  // 0: the pictures hide the whole view, so its background is not filled
};

class ClearedBackground : public FillSavingTest,
                          public ::testing::WithParamInterface<std::tuple<bool, Background>> {};

// The view's background is filled only when some of it can show; a frame whose background is
// wrongly left out shows what was there before (here the target's first black) and differs.
TEST_P(ClearedBackground, IsFilledOnlyWhereItCanShow) {
  const auto& [window, background] = GetParam();
  if (!Open(window)) GTEST_SKIP() << "no window: " << SDL_GetError();
  Build(background.scene);
  EXPECT_EQ(Differences(), 0);
  EXPECT_EQ(RenderSystem::lastFrameFill().clears, background.clears);
}

Placed Moved(Placed p, const char* name, Vector2 by, float alpha = 1) {
  p.name = name;
  p.at.x += by.x;
  p.at.y += by.y;
  p.tint.a = alpha;
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, ClearedBackground,
    ::testing::Combine(
        ::testing::Values(false, true),
        ::testing::Values(
            Background{"SkyOverAll", {kSky, kGround, kFront}, 0},
            Background{"NoSky", {kGround, kFront}, 1},
            Background{"FadedSky", {Moved(kSky, "faded_sky", {0, 0}, 0.9f), kGround}, 1},
            // Moved up half a unit its bottom edge is 5 px above the view's: that strip shows.
            Background{"SkyShortOfTheBottom", {Moved(kSky, "high_sky", {0, 0.5f}), kFront}, 1},
            // The ground's opaque rows close what the sky leaves open at the bottom.
            Background{"SkyAndGroundTogether", {Moved(kSky, "high_sky", {0, 0.5f}), kGround}, 0})),
    [](const auto& param) {
      return std::string(std::get<0>(param.param) ? "Window" : "Offscreen") +
             std::get<1>(param.param).name;
    });
}  // namespace
