// Rendering benchmark: 500 sprites, 60 widgets and 10 text labels per frame through the engine
// (scene objects, sorting, layout, widget pass) against a bare SDL loop issuing the same draw
// calls with the same textures (same pixel format, sizes from the sprite settings), both on the
// software renderer in one window; one frame of each is first checked to leave the same
// picture. Rounds alternate between the two so machine noise hits both alike; the fastest round
// of each is compared. Frames are flushed, not presented: presenting costs both the same and
// would only dilute the ratio.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/present/render_system.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {
constexpr int kSprites = 500, kWidgets = 60, kTexts = 10;
constexpr int kW = 1280, kH = 720;
constexpr float kOrtho = 5;
const char* kSpriteNames[] = {"characters/kind0_rest", "characters/kind1_rest", "blocks/wood_box",
                              "blocks/stone_box",      "blocks/glass_box",      "enemies/small",
                              "enemies/medium",        "decor/barrel"};
const char* kWidgetNames[] = {"ui/coin_box", "ui/score_box", "ui/world_card_1", "ui/world_card_2"};

struct Placed {
  float x, y, angle;  // world units / canvas pixels, degrees
  int sprite;
};

std::vector<Placed> SpritePlaces() {
  std::vector<Placed> out;
  for (int i = 0; i < kSprites; ++i)
    out.push_back({-8.5f + 17.0f * static_cast<float>((i * 37) % 100) / 100.0f,
                   -4.5f + 9.0f * static_cast<float>((i * 61) % 100) / 100.0f,
                   static_cast<float>((i * 29) % 360), i % 8});
  return out;
}
std::vector<Placed> WidgetPlaces() {
  std::vector<Placed> out;
  for (int i = 0; i < kWidgets; ++i)
    out.push_back({20.0f + 120.0f * static_cast<float>(i % 10),
                   20.0f + 110.0f * static_cast<float>(i / 10), 0, i % 4});
  return out;
}

std::string LabelText(int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Label %d", i * 111);
  return buf;
}

void BuildEngineScene() {
  GameObject* cam = GameObject::Create("cam");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->orthographicSize = kOrtho;
  for (const Placed& p : SpritePlaces()) {
    GameObject* go = GameObject::Create("s");
    go->transform().SetPosition({p.x, p.y, 0});
    go->transform().SetRotation(p.angle);
    go->AddComponent<SpriteRenderer>()->sprite = Sprites::Get(kSpriteNames[p.sprite]);
  }
  GameObject* canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>();
  auto add = [&](float x, float y, float w, float h) {
    GameObject* go = GameObject::Create("w");
    go->transform().SetParent(&canvas->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return go;
  };
  for (const Placed& p : WidgetPlaces())
    add(p.x, p.y, 100, 90)->AddComponent<Image>()->sprite = Sprites::Get(kWidgetNames[p.sprite]);
  for (int i = 0; i < kTexts; ++i) {
    auto* t = add(40.0f + 120.0f * static_cast<float>(i), 680, 110, 30)->AddComponent<Text>();
    t->text = LabelText(i);
    t->fontSize = 22;
  }
}

// The same draw calls, written the shortest way SDL allows.
struct Bare {
  std::vector<SDL_Texture*> sprites, widgets, texts;
  std::vector<SDL_FRect> spriteDst, widgetDst, textDst;
  std::vector<SDL_FPoint> centres;
  std::vector<float> angles;

  // In the pixel format the engine keeps sprites in: the software renderer's speed depends on
  // it, and the comparison is of the engine's overhead, not of formats.
  static SDL_Texture* Load(SDL_Renderer* r, const std::string& name) {
    const Sprite* sprite = Sprites::Get(name);
    const SDL_Surface* engine = sprite ? Sprites::Pixels(*sprite) : nullptr;
    SDL_Surface* loaded = IMG_Load(Assets::Path("sprites/" + name + ".png").c_str());
    SDL_Surface* s =
        loaded && engine ? SDL_ConvertSurfaceFormat(loaded, engine->format->format, 0) : nullptr;
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(r, s) : nullptr;
    SDL_FreeSurface(s);
    SDL_FreeSurface(loaded);
    return t;
  }
  void Build(SDL_Renderer* r) {
    std::vector<SDL_Texture*> spriteTex, widgetTex;
    std::vector<const Sprite*> info;  // world size and pivot from the sprite settings
    for (const char* n : kSpriteNames) {
      spriteTex.push_back(Load(r, n));
      info.push_back(Sprites::Get(n));
    }
    for (const char* n : kWidgetNames) widgetTex.push_back(Load(r, n));
    const float ppu = kH / (2 * kOrtho);
    for (const Placed& p : SpritePlaces()) {
      const Sprite& sp = *info[p.sprite];
      const float w = sp.worldSize().x * ppu, h = sp.worldSize().y * ppu;
      const SDL_FPoint pivot{w * sp.pivot.x, h * (1 - sp.pivot.y)};
      sprites.push_back(spriteTex[p.sprite]);
      spriteDst.push_back({p.x * ppu + kW / 2 - pivot.x, kH / 2 - p.y * ppu - pivot.y, w, h});
      centres.push_back(pivot);
      angles.push_back(-p.angle);
    }
    for (const Placed& p : WidgetPlaces()) {
      widgets.push_back(widgetTex[p.sprite]);
      widgetDst.push_back({p.x, kH - p.y - 90, 100, 90});
    }
    TTF_Font* font = TTF_OpenFont(Assets::Path("fonts/DejaVuSans.ttf").c_str(), 22);
    for (int i = 0; i < kTexts; ++i) {
      const std::string s = LabelText(i);
      SDL_Surface* surf =
          font ? TTF_RenderUTF8_Blended(font, s.c_str(), {255, 255, 255, 255}) : nullptr;
      texts.push_back(surf ? SDL_CreateTextureFromSurface(r, surf) : nullptr);
      textDst.push_back({40.0f + 120.0f * static_cast<float>(i), static_cast<float>(kH - 710),
                         surf ? static_cast<float>(surf->w) : 0,
                         surf ? static_cast<float>(surf->h) : 0});
      SDL_FreeSurface(surf);
    }
    if (font) TTF_CloseFont(font);
  }
  void Frame(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 48, 77, 120, 255);
    SDL_RenderClear(r);
    for (size_t i = 0; i < sprites.size(); ++i) {
      SDL_SetTextureColorMod(sprites[i], 255, 255, 255);
      SDL_SetTextureAlphaMod(sprites[i], 255);
      SDL_RenderCopyExF(r, sprites[i], nullptr, &spriteDst[i], angles[i], &centres[i],
                        SDL_FLIP_NONE);
    }
    for (size_t i = 0; i < widgets.size(); ++i) {
      SDL_SetTextureColorMod(widgets[i], 255, 255, 255);
      SDL_SetTextureAlphaMod(widgets[i], 255);
      SDL_RenderCopyF(r, widgets[i], nullptr, &widgetDst[i]);
    }
    for (size_t i = 0; i < texts.size(); ++i) SDL_RenderCopyF(r, texts[i], nullptr, &textDst[i]);
  }
};

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}
}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::printf("no display (%s): run under xvfb-run\n", SDL_GetError());
    std::printf(
        "goal render_overhead_ratio -1 1.3 short\ngoal render_allocations_per_frame -1 0 short\n");
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("render bench", 0, 0, kW, kH, 0);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (r == nullptr) {
    std::printf("no software renderer: %s\n", SDL_GetError());
    std::printf(
        "goal render_overhead_ratio -1 1.3 short\ngoal render_allocations_per_frame -1 0 short\n");
    return 1;
  }
  RenderSystem::Install();
  RenderSystem::Attach(r);
  Screen::SetSize(kW, kH);
  BuildEngineScene();
  Bare bare;
  bare.Build(r);

  // Same work on both sides: one frame of each must leave the same picture.
  {
    std::vector<Uint32> a(kW * kH), b(kW * kH);
    Engine::RunFrame(1.0f / 60);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, a.data(), kW * 4);
    bare.Frame(r);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, b.data(), kW * 4);
    const long differ =
        std::inner_product(a.begin(), a.end(), b.begin(), 0L, std::plus<>(), std::not_equal_to<>());
    std::printf("pixels that differ between the engine and the bare frame: %ld\n", differ);
  }
  constexpr int kFrames = 40, kRounds = 7, kWarm = 30;
  for (int i = 0; i < kWarm; ++i) {  // textures, text pictures and scratch buffers grow here
    Engine::RunFrame(1.0f / 60);
    bare.Frame(r);
    SDL_RenderFlush(r);
  }
  double bestEngine = 1e9, bestBare = 1e9;
  long long engineAllocs = 0, bareAllocs = 0;
  for (int round = 0; round < kRounds; ++round) {
    long long a0 = alloc_counter::Count();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
      Engine::RunFrame(1.0f / 60);
      SDL_RenderFlush(r);
    }
    auto t1 = std::chrono::steady_clock::now();
    long long a1 = alloc_counter::Count();
    for (int i = 0; i < kFrames; ++i) {
      bare.Frame(r);
      SDL_RenderFlush(r);
    }
    auto t2 = std::chrono::steady_clock::now();
    long long a2 = alloc_counter::Count();
    engineAllocs += a1 - a0;
    bareAllocs += a2 - a1;
    bestEngine = std::min(bestEngine, Seconds(t1 - t0) / kFrames);
    bestBare = std::min(bestBare, Seconds(t2 - t1) / kFrames);
  }
  // Cross-check without SDL: the same frames with nothing to draw into must allocate nothing.
  RenderSystem::Attach(nullptr);
  const long long h0 = alloc_counter::Count();
  for (int i = 0; i < 100; ++i) Engine::RunFrame(1.0f / 60);
  if (alloc_counter::kActive)
    std::printf("heap allocations per frame without a screen: %.2f\n",
                static_cast<double>(alloc_counter::Count() - h0) / 100.0);
  const double ratio = bestEngine / bestBare;
  const int frames = kFrames * kRounds;
  std::printf(
      "engine frame %.3f ms, bare SDL frame %.3f ms (%d sprites, %d widgets, %d texts, software)\n",
      bestEngine * 1e3, bestBare * 1e3, kSprites, kWidgets, kTexts);
  if (alloc_counter::kActive) {
    // SDL's own work (the same in both loops) is taken out: what is left is the engine's.
    const double engine = static_cast<double>(engineAllocs) / frames;
    const double sdl = static_cast<double>(bareAllocs) / frames;
    std::printf("heap allocations per frame: engine loop %.2f, bare SDL loop %.2f\n", engine, sdl);
    const double own = std::max(0.0, engine - sdl);
    std::printf("goal render_overhead_ratio %.3f 1.3 %s\n", ratio, ratio <= 1.3 ? "ok" : "short");
    std::printf("goal render_allocations_per_frame %.2f 0 %s\n", own, own == 0 ? "ok" : "short");
  } else {
    std::printf("goal render_overhead_ratio %.3f 1.3 %s\n", ratio, ratio <= 1.3 ? "ok" : "short");
    std::printf("goal render_allocations_per_frame -1 0 short\n");
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
