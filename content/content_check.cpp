// The content checker: every authoring limit the game relies on, checked without playing.
#include "content/content_check.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "content/content_loader.h"
#include "content/loudness_check.h"
#include "content/sequence_names.h"
#include "content/template_names.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/assets.h"
#include "platform/render/sprite.h"
#include "platform/scene/template.h"

namespace {

constexpr int kCharacterKinds = 6;
constexpr int kLooks = 10;          // six kinds and the four puffs
constexpr int kPowerUps = 5;        // costosHabilidades
constexpr int kQueueUsed = 4;       // characters per level
constexpr int kPickSoundBase = 21;  // pick sound of kind k: audiosEfectos[21 + k]
constexpr int kPoolKeys = 5;        // ObjectDictonary keys 0..4
constexpr int kLevelFaces = 5;      // spritesBotones
constexpr int kVolumeIcons = 4;     // iconos_volumen frames
constexpr int kAbility4Objects = 8;
// Copies a pool key must hold for the traffic the game puts on it (ability 3 keeps three
// objects out at a time, ability 4 eight); the dot pool must match the dots of a drag frame.
constexpr int kMinPoolSize[kPoolKeys] = {1, 1, 3, kAbility4Objects, kPuntosPorArrastre};
constexpr int kPoolTrayectoria = 4;
// Sounds the game plays by fixed index.
constexpr int kFixedInterfaceSounds[] = {3, 4, 5};
constexpr int kFixedEffectSounds[] = {1, 2, 9, 11, 13, 14, 15, 16, 17, 19, 20};
// Look indices a character's sprite renderer is given (Personajes::sprites).
constexpr int kCharacterSprites[] = {0, 2, 3, 4};

// Collects "<file>: <path>: <problem>" lines. Consequences are dropped: problems of an
// unreadable file, and a second problem for a field that already has one (a name that did
// not resolve is also an empty slot).
class Problems {
 public:
  Problems(std::vector<std::string>& out, const std::set<std::string>& unread)
      : out_(out), unread_(unread), reported_(out.size()) {}
  void Add(const std::string& file, const std::string& path, const std::string& what) {
    if (unread_.count(file)) return;
    std::string where = path.empty() ? file + ": " : file + ": " + path + ": ";
    for (size_t i = 0; i < reported_; ++i)
      if (out_[i].compare(0, where.size(), where) == 0) return;
    out_.push_back(where + what);
  }

 private:
  std::vector<std::string>& out_;
  const std::set<std::string>& unread_;
  size_t reported_;  // entries already there (load errors)
};

std::string Idx(const char* list, size_t i) {
  return std::string(list) + "[" + std::to_string(i) + "]";
}

void CheckConfig(const AudiosSo& a, Problems& p) {
  if (a.personajes.size() < kLooks)
    p.Add("characters.json", "personajes",
          std::to_string(a.personajes.size()) +
              " looks; at least 10 are needed (0..5 kinds, 6..9 puffs)");
  for (int k = 0; k < kCharacterKinds && k < static_cast<int>(a.personajes.size()); ++k) {
    const Personajes& look = *a.personajes[k];
    for (int s : kCharacterSprites) {
      if (s >= static_cast<int>(look.sprites.size()) || look.sprites[s] == nullptr)
        p.Add("characters.json", Idx("personajes", k) + ".sprites[" + std::to_string(s) + "]",
              "character looks need a sprite here (0 rest, 2 launched, 3 flight, 4 hit)");
    }
  }
  if (a.personajes.size() > 4) {
    const Personajes& kind4 = *a.personajes[4];
    if (kind4.posiciones.size() < kAbility4Objects)
      p.Add("characters.json", "personajes[4].posiciones",
            std::to_string(kind4.posiciones.size()) + " offsets; ability 4 places 8 objects");
    if (kind4.rotaciones.size() < kAbility4Objects)
      p.Add("characters.json", "personajes[4].rotaciones",
            std::to_string(kind4.rotaciones.size()) + " rotations; ability 4 turns 8 objects");
  }
  if (a.costosHabilidades.size() < kPowerUps)
    p.Add("config.json", "costosHabilidades",
          std::to_string(a.costosHabilidades.size()) + " prices; at least 5 are needed");
  for (size_t i = 0; i < a.costosHabilidades.size(); ++i)
    if (a.costosHabilidades[i].costo < 0)
      p.Add("config.json", Idx("costosHabilidades", i) + ".costo",
            std::to_string(a.costosHabilidades[i].costo) + " is a negative price");
  if (a.spritesBotones.size() < kLevelFaces)
    p.Add("config.json", "spritesBotones",
          std::to_string(a.spritesBotones.size()) + " level-button faces; 5 are needed");
  for (int i : kFixedInterfaceSounds)
    if (i >= static_cast<int>(a.audios.size()) || a.audios[i] == nullptr)
      p.Add("config.json", Idx("audios", i), "the game plays this interface sound; it is missing");
  for (int i : kFixedEffectSounds)
    if (i >= static_cast<int>(a.audiosEfectos.size()) || a.audiosEfectos[i] == nullptr)
      p.Add("config.json", Idx("audiosEfectos", i),
            "the game plays this effect sound; it is missing");
  for (size_t i = 0; i < a.fondos.size(); ++i)
    if (a.fondos[i] == nullptr) p.Add("config.json", Idx("fondos", i), "empty background");
  for (size_t i = 0; i < a.suelos.size(); ++i)
    if (a.suelos[i] == nullptr) p.Add("config.json", Idx("suelos", i), "empty ground");
  if (a.nivelString.empty()) p.Add("config.json", "nivelString", "must not be empty");
  for (size_t i = 0; i < a.contenedorTipoBloques.size(); ++i) {
    const SpritesSo& b = *a.contenedorTipoBloques[i];
    if (!b.spriteBase || !b.spriteDamage)
      p.Add("blocks.json", Idx("contenedorTipoBloques", i),
            "a block kind needs spriteBase and spriteDamage");
    if (!b.polyColider && !b.circleColider && !b.boxColider)
      p.Add("blocks.json", Idx("contenedorTipoBloques", i), "no collider is enabled");
  }
  for (size_t i = 0; i < a.contenedorTipoEnemigos.size(); ++i)
    if (!a.contenedorTipoEnemigos[i]->sprite)
      p.Add("enemies.json", Idx("contenedorTipoEnemigos", i) + ".sprite", "missing sprite");
}

void CheckSequences(const GameContent& c, const AudiosSo& a, Problems& p) {
  for (std::string_view name : sequence_names::kAll)
    if (!c.Secuencia(std::string(name)))
      p.Add("sequences.json", std::string(name),
            "this sequence is wired into the game; it is missing");
  if (const FondosSo* volumen = c.Secuencia(std::string(sequence_names::kIconosVolumen)))
    if (volumen->fondos.size() != kVolumeIcons)
      p.Add("sequences.json", std::string(sequence_names::kIconosVolumen) + ".fondos",
            std::to_string(volumen->fondos.size()) + " icons; 4 are needed");
  if (const FondosSo* debris = c.Secuencia(std::string(sequence_names::kParticulasBloques))) {
    for (size_t i = 0; i < a.contenedorTipoBloques.size(); ++i) {
      int32_t frame = a.contenedorTipoBloques[i]->spriteParticula;
      if (frame < 0 || frame >= static_cast<int>(debris->fondos.size()))
        p.Add("blocks.json", Idx("contenedorTipoBloques", i) + ".spriteParticula",
              std::to_string(frame) + " is not a frame of particulas_bloques (0.." +
                  std::to_string(static_cast<int>(debris->fondos.size()) - 1) + ")");
    }
  }
}

void CheckContainer(const ContenedorTipoBloques& t, Problems& p) {
  static const char* kPieces[] = {"block", "enemy", "tank", "decor object"};
  for (size_t i = 0; i < 4; ++i)
    if (i >= t.prefapsObjectos.size() || t.prefapsObjectos[i] == nullptr)
      p.Add("container.json", Idx("prefapsObjectos", i),
            std::string("the ") + kPieces[i] + " template is missing");
  std::map<int, std::vector<size_t>> byKey;
  for (size_t i = 0; i < t.ObjectDictonary.size(); ++i) {
    const ObecjtPoolingDiccionario& d = t.ObjectDictonary[i];
    std::string path = Idx("ObjectDictonary", i);
    if (d.tag < 0 || d.tag >= kPoolKeys) {
      p.Add("container.json", path + ".tag", std::to_string(d.tag) + " is not a pool key (0..4)");
      continue;
    }
    byKey[d.tag].push_back(i);
    if (d.tag == kPoolTrayectoria && d.size != kPuntosPorArrastre)
      p.Add("container.json", path + ".size",
            std::to_string(d.size) + " copies; the trajectory dots need exactly " +
                std::to_string(kPuntosPorArrastre) + ", the dots one drag frame lays");
    else if (d.size < kMinPoolSize[d.tag])
      p.Add("container.json", path + ".size",
            std::to_string(d.size) + " copies; pool key " + std::to_string(d.tag) +
                " needs at least " + std::to_string(kMinPoolSize[d.tag]));
    if (d.prefap == nullptr) p.Add("container.json", path + ".prefap", "no template");
  }
  for (int key = 0; key < kPoolKeys; ++key) {
    auto it = byKey.find(key);
    if (it == byKey.end()) {
      p.Add("container.json", "ObjectDictonary",
            "pool key " + std::to_string(key) + " is not defined");
    } else if (it->second.size() > 1) {
      std::string where;
      for (size_t i : it->second) where += (where.empty() ? "" : ", ") + std::to_string(i);
      p.Add("container.json", "ObjectDictonary",
            "pool key " + std::to_string(key) + " is defined " + std::to_string(it->second.size()) +
                " times (entries " + where + ")");
    }
  }
}

void CheckLevels(const GameContent& c, Problems& p) {
  const ContenedorTipoBloques& t = c.container;
  const AudiosSo& a = c.config;
  if (t.niveles.empty()) p.Add("container.json", "niveles", "no levels");
  std::set<std::string> seen;
  std::vector<size_t> last;
  for (size_t i = 0; i < t.niveles.size(); ++i) {
    const NivelesSo& n = *t.niveles[i];
    std::string file = i < c.levelFiles.size() ? c.levelFiles[i] : Idx("niveles", i);
    if (!seen.insert(file).second)
      p.Add("container.json", Idx("niveles", i), file + " is listed twice");
    if (n.tipoDePersonajes.size() < kQueueUsed)
      p.Add(file, "tipoDePersonajes",
            std::to_string(n.tipoDePersonajes.size()) + " characters; a level needs 4");
    if (n.posicionesEnemigos.empty())
      p.Add(file, "posicionesEnemigos", "no enemy: the level can be neither won nor lost");
    for (size_t q = 0; q < n.tipoDePersonajes.size() && q < kQueueUsed; ++q) {
      int kind = n.tipoDePersonajes[q].tipoDePersonaje;
      int sound = kPickSoundBase + kind;
      if (kind < 0 || kind >= kCharacterKinds) continue;  // reported by the loader
      if (sound >= static_cast<int>(a.audiosEfectos.size()) || !a.audiosEfectos[sound])
        p.Add(file, Idx("tipoDePersonajes", q) + ".tipoDePersonaje",
              "kind " + std::to_string(kind) + " needs its pick sound audiosEfectos[" +
                  std::to_string(sound) + "]");
    }
    if (n.ultimoNivel) last.push_back(i);
  }
  if (t.niveles.empty()) return;
  if (last.empty()) {
    p.Add("container.json", "niveles", "no level has ultimoNivel; exactly one must");
  } else if (last.size() > 1) {
    std::string which;
    for (size_t i : last) which += (which.empty() ? "" : ", ") + std::to_string(i + 1);
    p.Add("container.json", "niveles",
          "ultimoNivel is set on " + std::to_string(last.size()) + " levels (" + which +
              "); exactly one must have it");
  }
  if (!t.niveles.back()->ultimoNivel) {
    std::string file = c.levelFiles.empty() ? "container.json" : c.levelFiles.back();
    p.Add(file, "ultimoNivel",
          "the final level must have it, or its next-level button opens a level that does not "
          "exist");
  }
}

// Requires the file behind every sprite and clip name; knows the templates of the name list
// (and any registered already).
class CheckingResolver {
 public:
  explicit CheckingResolver(std::string root) : root_(std::move(root)) {
    for (std::string_view n : template_names::kAll) known_.emplace(std::string(n), Template{});
    for (auto& [name, t] : known_) t.name = name;
  }

  ContentResolver Make() {
    ContentResolver r;
    r.sprite = [this](const std::string& name) -> const Sprite* {
      if (!Exists("sprites/" + name + ".png")) return nullptr;
      return &sprites_.emplace(name, Sprite{name}).first->second;
    };
    r.clip = [this](const std::string& name) -> const AudioClip* {
      // The library's lookup order: sounds/, music/, then the root itself.
      for (const char* folder : {"sounds/", "music/", ""}) {
        if (Exists(folder + name + ".wav"))
          return &clips_.emplace(name, AudioClip{name}).first->second;
      }
      return nullptr;
    };
    r.plantilla = [this](const std::string& name) -> const Template* {
      auto it = known_.find(name);
      if (it != known_.end()) return &it->second;
      return TemplateRegistry::Find(name);
    };
    return r;
  }

 private:
  bool Exists(const std::string& relative) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ + "/" + relative, ec);
  }
  std::string root_;
  std::map<std::string, Template> known_;
  std::map<std::string, Sprite> sprites_;
  std::map<std::string, AudioClip> clips_;
};

}  // namespace

std::string CheckReport::Summary() const {
  return "content ok: " + std::to_string(levels) + " levels, " + std::to_string(pieces) +
         " pieces, " + std::to_string(sprites) + " sprites, " + std::to_string(clips) + " clips";
}

void CheckLoadedContent(const GameContent& content, std::vector<std::string>& problems,
                        const std::set<std::string>& unreadFiles) {
  Problems p(problems, unreadFiles);
  CheckConfig(content.config, p);
  CheckSequences(content, content.config, p);
  CheckContainer(content.container, p);
  CheckLevels(content, p);
}

CheckReport CheckContent(const std::string& assetsRoot) {
  CheckingResolver resolver(assetsRoot);
  LoadResult loaded = LoadContent(assetsRoot + "/data", resolver.Make());
  CheckReport report;
  report.problems = std::move(loaded.errors);
  CheckLoadedContent(*loaded.content, report.problems, loaded.unreadFiles);
  const GameContent& c = *loaded.content;
  for (std::string& line : LoudnessProblems(c.config, assetsRoot))
    report.problems.push_back(std::move(line));
  report.levels = static_cast<int>(c.container.niveles.size());
  for (const NivelesSo* n : c.container.niveles)
    report.pieces += static_cast<int>(n->posicioneses.size() + n->posicionesEnemigos.size() +
                                      n->posicionesTanques.size() + n->posicionesObjectos.size());
  report.sprites = loaded.spriteNames;
  report.clips = loaded.clipNames;
  return report;
}

int RunCheckContent() {
  CheckReport report = CheckContent(Assets::Root());
  if (!report.problems.empty()) {
    for (const std::string& line : report.problems) std::printf("%s\n", line.c_str());
    std::printf("%zu problem(s) in %s\n", report.problems.size(), Assets::Root().c_str());
    return 1;
  }
  std::printf("%s\n", report.Summary().c_str());
  return 0;
}
