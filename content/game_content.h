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
};

// The content the game runs on (installed once at start by the executable).
struct Content {
  // Takes ownership; replaces what was installed (tests).
  static void Install(std::unique_ptr<GameContent> content);
  // The installed content, or nullptr before Install.
  static const GameContent* Get();
};
