// GameContent: every authored data asset of the game, loaded from Assets::Root()/data and
// owned in one place. Assets refer to each other by pointer; the pointers stay valid for the
// life of the GameContent (storage never moves).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/audios_so.h"
#include "content/contenedor_tipo_bloques.h"
#include "content/fondos_so.h"
#include "content/niveles_so.h"
#include "content/personajes.h"
#include "content/piece_looks.h"

namespace content_load {
struct LevelSource;
}

struct GameContent {
  AudiosSo config;                  // data/config.json (+ blocks, enemies, characters)
  ContenedorTipoBloques container;  // data/container.json (+ decor, levels)
  // Named sprite sequences of data/sequences.json (content/sequence_names.h).
  std::map<std::string, std::unique_ptr<FondosSo>> secuencias;

  // The named sequence, or nullptr.
  const FondosSo* Secuencia(const std::string& name) const;

  // Storage behind the pointers of config and container.
  std::vector<std::unique_ptr<NivelesSo>> nivelesStore;
  std::vector<std::unique_ptr<SpritesSo>> bloquesStore;
  std::vector<std::unique_ptr<SpriteEnemigos>> enemigosStore;
  std::vector<std::unique_ptr<SpritesObjectos>> objectosStore;
  std::vector<std::unique_ptr<Personajes>> personajesStore;

  // Level files in container order (paths relative to data/), for messages.
  std::vector<std::string> levelFiles;
  // Set when the level files are read as their levels are opened (OpenLevel): what reading
  // one needs, and what each read gave.
  std::shared_ptr<content_load::LevelSource> levelSource;
};

// The content the game runs on (installed once at start by the executable).
struct Content {
  // Takes ownership; replaces what was installed (tests).
  static void Install(std::unique_ptr<GameContent> content);
  // The installed content, or nullptr before Install.
  static const GameContent* Get();
  // Opens level `number` (1-based) of the installed content (OpenLevel of
  // content/content_loader.h): its file is read and checked the first time. The problems;
  // none when it can be played. Without installed content, that one problem.
  static std::vector<std::string> OpenLevel(int number);
  // OpenLevel with each problem logged as an error: true when the level can be played.
  static bool OpenPlayableLevel(int number);
};
