// Measures the contrast of every text and mark of every screen on every world's sky:
//   resortera_contrast [es|en] [WxH]         (default: the game's language, 1280x720)
// For each world the tour opens its first level (and its level page) and measures each stop;
// the screens that look the same in every world (the title, the world page, the settings, the
// reward video, the quit question) are measured once. Prints the worst text and the worst mark
// of each world, then every one under the minimum; exits 1 when there is one. Progress lives
// in a fresh folder under /tmp, where every world is opened and the levels carry a mix of
// stars, so the level pages show open and locked tiles with empty and filled stars.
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
#include "tools/screen_tour/contrast.h"
#include "tools/screen_tour/screen_tour.h"

namespace {
constexpr int kWorlds = 9;
constexpr int kLevelsPerWorld = 42;

struct Worst {
  contrast::Reading text{"", false, 99, 99, false}, sky{"", false, 99, 99, true},
      mark{"", true, 99, 99, false};
  std::string textStop, skyStop, markStop;
};
}  // namespace

int main(int argc, char** argv) {
  int w = 1280, h = 720;
  std::vector<Language> languages;
  for (int i = 1; i < argc; ++i) {
    bool language = false;
    for (Language l : kLanguages)
      if (argv[i] == LanguageCode(l)) languages.push_back(l), language = true;
    if (language) continue;
    if (std::sscanf(argv[i], "%dx%d", &w, &h) != 2 || w < 16 || h < 16) {
      std::fprintf(stderr, "usage: %s [es|en] [WxH]\n", argv[0]);
      return 2;
    }
  }
  char data[] = "/tmp/resortera-contrast-XXXXXX";
  if (mkdtemp(data) == nullptr) return 1;
  Application::SetPersistentDataPath(data);
  if (!BootGame({w, h, true})) return 1;
  if (!languages.empty()) Texts::Use(languages.front());
  screen_tour::OpenEveryWorld();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "cannot draw offscreen: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<std::string> under;
  bool ok = true;
  for (int world = 1; world <= kWorlds; ++world) {
    screen_tour::SetLevel((world - 1) * kLevelsPerWorld + 1);
    Worst worst;
    for (const screen_tour::StopInfo& stop : screen_tour::Stops()) {
      if (world > 1 && screen_tour::SameInEveryWorld(stop.stop)) continue;
      Screen::SetSize(w, h);
      std::string why;
      if (!screen_tour::Visit(stop.stop, why)) {
        std::fprintf(stderr, "world %d, %s: %s\n", world, stop.name, why.c_str());
        ok = false;
        continue;
      }
      for (const contrast::Reading& r : contrast::MeasureScreen(renderer)) {
        Worst& into = worst;
        if (!r.mark && r.ratio < into.text.ratio) into.text = r, into.textStop = stop.name;
        if (r.onSky && r.ground < into.sky.ground) into.sky = r, into.skyStop = stop.name;
        if (r.mark && r.ground < into.mark.ground) into.mark = r, into.markStop = stop.name;
        if (r.ratio < contrast::kMinimum) {
          char line[256];
          std::snprintf(line, sizeof line, "world %d, %s: %s %.2f", world, stop.name,
                        r.what.c_str(), r.ratio);
          under.push_back(line);
        }
      }
    }
    std::printf(
        "world %d: worst text %.2f (%s, %s); worst text on the sky %.2f against the sky, %.2f "
        "with its outline (%s, %s); mark least apart from what is behind %.2f, %.2f with its rim "
        "(%s, %s)\n",
        world, worst.text.ratio, worst.text.what.c_str(), worst.textStop.c_str(), worst.sky.ground,
        worst.sky.ratio, worst.sky.what.c_str(), worst.skyStop.c_str(), worst.mark.ground,
        worst.mark.ratio, worst.mark.what.c_str(), worst.markStop.c_str());
  }
  for (const std::string& line : under)
    std::printf("under %.1f: %s\n", contrast::kMinimum, line.c_str());
  Engine::Reset();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  std::filesystem::remove_all(data);
  return ok && under.empty() ? 0 : 1;
}
