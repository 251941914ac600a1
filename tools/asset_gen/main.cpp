// resortera_asset_gen ASSETS_DIR FONT_TTF (the icons: --icons DIR; review aids: --sheet OUT.png
// FILE..., --mock ASSETS_DIR WORLD OUT.png, --meter FILE...): draws every sprite and synthesises
// every sound into ASSETS_DIR. Output is deterministic: all randomness uses fixed seeds.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/asset_gen/art.h"
#include "tools/asset_gen/audio.h"
#include "tools/asset_gen/catalog.h"
#include "tools/asset_gen/meter.h"
#include "tools/asset_gen/sheet.h"

namespace {
// The icon's file name: the desktop entry's reverse-domain id.
constexpr const char* kIconName = "org.resortera.Resortera.png";
}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--mock") {
    // --mock ASSETS_DIR WORLD OUT.png: review aid, a level mock-up from the output.
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    bool ok = asset_gen::MakeMockScene(argv[2], std::atoi(argv[3]), argv[4]);
    IMG_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
  }
  if (argc >= 3 && std::string(argv[1]) == "--meter") {
    // --meter FILE...: review aid, loudness and peaks of sound files or a disk recording.
    SDL_Init(0);
    bool ok = asset_gen::MeterFiles(std::vector<std::string>(argv + 2, argv + argc));
    SDL_Quit();
    return ok ? 0 : 1;
  }
  if (argc >= 4 && std::string(argv[1]) == "--sheet") {
    // --sheet OUT.png FILE...: review aid, not part of the asset run.
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    std::vector<std::string> files(argv + 3, argv + argc);
    bool ok = asset_gen::MakeContactSheet(files, 128, argv[2]);
    IMG_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
  }
  if (argc == 3 && std::string(argv[1]) == "--icons") {
    // --icons DIR: the application icon at every size the desktop asks for, in the hicolor
    // theme layout under DIR.
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    bool ok = true;
    for (int size : {48, 64, 128, 256, 512}) {
      const std::string sized = std::to_string(size) + "x" + std::to_string(size);
      const std::filesystem::path dir = std::filesystem::path(argv[2]) / sized / "apps";
      std::filesystem::create_directories(dir);
      ok = asset_gen::SavePng(asset_gen::DrawIcon(size), (dir / kIconName).string()) && ok;
    }
    IMG_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ASSETS_DIR BOLD_FONT_TTF\n", argv[0]);
    return 2;
  }
  if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
    std::fprintf(stderr, "asset_gen: SDL init failed: %s\n", SDL_GetError());
    return 1;
  }
  if (!asset_gen::OpenTextFont(argv[2])) {
    std::fprintf(stderr, "asset_gen: cannot open font %s\n", argv[2]);
    return 1;
  }
  asset_gen::Catalog cat(argv[1]);
  asset_gen::DrawCharacters(cat);
  asset_gen::DrawPieces(cat);
  asset_gen::DrawWorlds(cat);
  asset_gen::DrawWidgets(cat);
  asset_gen::DrawPlayAids(cat);
  std::string tables;
  const bool sounds = asset_gen::MakeSounds(cat, tables);
  bool ok = cat.Finish(asset_gen::ArtNotes(), tables) && sounds;
  asset_gen::CloseTextFont();
  IMG_Quit();
  SDL_Quit();
  return ok ? 0 : 1;
}
