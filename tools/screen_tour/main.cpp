// Writes a screenshot of every stop of the screen tour at each window size asked for, in each
// language asked for:
//   resortera_screen_tour_shots OUTDIR [es|en ...] [WxH ...]
// (default: the language the game would pick; 1920x1080 2400x1080 1440x1080). Files are
// OUTDIR/<stop>_<W>x<H>.png, or OUTDIR/<stop>_<W>x<H>_<language>.png when languages are
// given. Progress lives in a fresh folder under /tmp.
#include <SDL.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/texts.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/present/render_system.h"
#include "scenes/game_boot.h"
#include "tools/screen_tour/screen_tour.h"

namespace {
struct Size {
  int w = 0, h = 0;
};

bool ShootAll(const std::string& dir, Size size, const std::string& suffix) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "cannot draw offscreen: %s\n", SDL_GetError());
    SDL_FreeSurface(surface);
    return false;
  }
  bool ok = true;
  for (const screen_tour::StopInfo& stop : screen_tour::Stops()) {
    // The software renderer is slow at these sizes: only the frame shot is drawn.
    RenderSystem::Attach(nullptr);
    Screen::SetSize(size.w, size.h);
    std::string why;
    if (!screen_tour::Visit(stop.stop, why)) {
      std::fprintf(stderr, "%s at %dx%d: %s\n", stop.name, size.w, size.h, why.c_str());
      ok = false;
    }
    RenderSystem::Attach(renderer);
    screen_tour::RunSeconds(1.0f / 60.0f);
    const std::string file = dir + "/" + stop.name + "_" + std::to_string(size.w) + "x" +
                             std::to_string(size.h) + suffix + ".png";
    ok = RenderSystem::SaveScreenshot(file) && ok;
  }
  RenderSystem::Attach(nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTDIR [WxH ...]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<Size> sizes;
  std::vector<Language> languages;
  for (int i = 2; i < argc; ++i) {
    bool language = false;
    for (Language l : kLanguages)
      if (argv[i] == LanguageCode(l)) {
        languages.push_back(l);
        language = true;
      }
    if (language) continue;
    Size s;
    if (std::sscanf(argv[i], "%dx%d", &s.w, &s.h) != 2 || s.w < 16 || s.h < 16) {
      std::fprintf(stderr, "bad size %s (want WxH)\n", argv[i]);
      return 2;
    }
    sizes.push_back(s);
  }
  if (sizes.empty()) sizes = {{1920, 1080}, {2400, 1080}, {1440, 1080}};
  std::filesystem::create_directories(dir);
  char data[] = "/tmp/resortera-tour-XXXXXX";
  if (mkdtemp(data) == nullptr) return 1;
  Application::SetPersistentDataPath(data);
  if (!BootGame({sizes.front().w, sizes.front().h, true})) return 1;
  bool ok = true;
  if (languages.empty()) {
    for (Size s : sizes) ok = ShootAll(dir, s, "") && ok;
  }
  for (Language l : languages) {
    Texts::Use(l);
    for (Size s : sizes) ok = ShootAll(dir, s, "_" + std::string(LanguageCode(l))) && ok;
  }
  Engine::Reset();
  std::filesystem::remove_all(data);
  return ok ? 0 : 1;
}
