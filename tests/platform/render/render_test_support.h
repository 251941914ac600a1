// Support for rendering and widget tests: a throw-away assets folder with solid-colour PNGs
// (and the system's DejaVu fonts when installed), and a fixture that installs the render
// system over a clean engine and a fixed screen size.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/screen.h"
#include "platform/present/render_system.h"
#include "platform/render/sprites.h"
#include "platform/ui/ui_system.h"
#include "tests/engine_fixture.h"

class TempAssets {
 public:
  TempAssets() {
    namespace fs = std::filesystem;
    root_ = fs::temp_directory_path() /
            ("resortera_render_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
    fs::create_directories(root_ / "sprites");
    fs::create_directories(root_ / "fonts");
    for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
      const fs::path font = fs::path("/usr/share/fonts/truetype/dejavu") / face;
      std::error_code ec;
      if (fs::exists(font)) fs::copy_file(font, root_ / "fonts" / face, ec);
    }
  }
  ~TempAssets() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::string root() const { return root_.string(); }
  bool hasFont() const { return std::filesystem::exists(root_ / "fonts/DejaVuSans.ttf"); }
  // Writes sprites/<name>.png, w x h pixels of one colour.
  void WriteSprite(const std::string& name, int w, int h, SDL_Color c) const {
    auto path = root_ / "sprites" / (name + ".png");
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
  }
  void WriteFile(const std::string& relative, const std::string& text) const {
    FILE* f = std::fopen((root_ / relative).string().c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path root_;
};

class RenderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    savedRoot_ = Assets::Root();
    Assets::SetRoot(assets_.root());
    Sprites::Clear();
    Screen::SetSize(800, 600);
    RenderSystem::Install();
  }
  void TearDown() override {
    RenderSystem::Attach(nullptr);
    EngineTest::TearDown();
    Sprites::Clear();
    Assets::SetRoot(savedRoot_);
    Screen::SetSize(1280, 720);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
  }
  // Draws to an offscreen 800 x 600 surface (surface_) through a software renderer
  // (renderer_), so that frames lay out and draw; TearDown frees both.
  void UseOffscreen() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    RenderSystem::Attach(renderer_);
  }
  // One frame of pointer state for the widget system.
  static void Click(Vector2 p) {
    UI::HandlePointer({true, true, false, p});
    UI::HandlePointer({false, false, true, p});
  }

  TempAssets assets_;
  std::string savedRoot_;
  // The renderer the render system draws with and the surface it draws to, when a test made
  // them (UseOffscreen); freed at TearDown.
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
};
