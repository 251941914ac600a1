// The rules across content files.
#include "content/content_rules.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "content/content_limits.h"
#include "content/sequence_names.h"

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
constexpr int kMinPoolSize[kPoolKeys] = {1, 1, 3, kAbility4Objects, kDotsPerDrag};
// This key is held to its exact size in CheckContainer, not just to a minimum as the others are.
constexpr int kPoolTrayectoria = 4;
// Sounds the game plays by fixed index.
constexpr int kFixedInterfaceSounds[] = {3, 4, 5};
constexpr int kFixedEffectSounds[] = {1, 2, 9, 11, 13, 14, 15, 16, 17, 19, 20, 27, 28};
// Look indices a character's sprite renderer is given (Personajes::sprites).
constexpr int kCharacterSprites[] = {0, 2, 3, 4};

// Collects "<file>: <path>: <problem>" lines. Consequences are dropped: problems of an
// unreadable file, and a second problem for a field that already has one (a name that did
// not resolve is also an empty slot).
class Problems {
 public:
  // Remembers how many lines are there already. It must therefore be built after loading and
  // before the first rule, or rule messages would count as load errors.
  Problems(std::vector<std::string>& out, const std::set<std::string>& unread)
      : out_(out), unread_(unread), reported_(out.size()) {}
  // Appends one line unless the file is unread, loading has already complained about the same
  // field, or the very same line was added before.
  void Add(const std::string& file, const std::string& path, const std::string& what) {
    if (unread_.count(file)) return;
    // The closing ": " makes the prefix match one exact field: "config.json: audios[3]: " does not
    // match a line about audios[30].
    std::string where = path.empty() ? file + ": " : file + ": " + path + ": ";
    // Only load errors are compared, so two different rules may both report one field. A dot pool
    // of 2000 copies gets a line for not being 28 and another for exceeding the maximum.
    for (size_t i = 0; i < reported_; ++i)
      if (out_[i].compare(0, where.size(), where) == 0) return;
    // A level listed twice meets every rule twice; say it once.
    std::string line = where + what;
    // The set compares whole lines, so a different problem at the same place still gets through.
    if (!added_.insert(line).second) return;
    out_.push_back(std::move(line));
  }
  // The file could not be read, so rules that need all of it cannot be applied.
  bool Unread(const std::string& file) const { return unread_.count(file) > 0; }

 private:
  // Both references belong to the caller and must outlive this object. Lines are only appended to
  // out_, which keeps the first reported_ entries in place.
  std::vector<std::string>& out_;
  const std::set<std::string>& unread_;
  size_t reported_;  // entries already there (load errors)
  std::set<std::string> added_;
};

// Idx("fondos", 3) gives "fondos[3]", the form that load errors use. Add finds earlier errors by
// this text, so the two must stay alike.
std::string Idx(const char* list, size_t i) {
  return std::string(list) + "[" + std::to_string(i) + "]";
}

// characters.json: the ten looks, the sprites a character shows, the particle sprites and the
// objects of ability 4.
void CheckPersonajes(const AudiosSo& a, Problems& p) {
  // A short list gets one message for the whole; the loops below also stop at its real size, so
  // they do not read past the end.
  if (a.personajes.size() < kLooks)
    p.Add("characters.json", "personajes",
          std::to_string(a.personajes.size()) +
              " looks; at least 10 are needed (0..5 kinds, 6..9 puffs)");
  for (int k = 0; k < kCharacterKinds && k < static_cast<int>(a.personajes.size()); ++k) {
    // Dereferenced without a test: the list must hold no null entries, even for a look that loaded
    // badly.
    const Personajes& look = *a.personajes[k];
    for (int s : kCharacterSprites) {
      if (s >= static_cast<int>(look.sprites.size()) || look.sprites[s] == nullptr)
        p.Add("characters.json", Idx("personajes", k) + ".sprites[" + std::to_string(s) + "]",
              "character looks need a sprite here (0 rest, 2 launched, 3 flight, 4 hit)");
    }
  }
  // Covers the puffs too, unlike the loop above, since they are drawn as particles but never shown
  // as characters.
  for (size_t k = 0; k < a.personajes.size() && k < kLooks; ++k)
    if (a.personajes[k]->spriteExplosion == nullptr)
      p.Add("characters.json", Idx("personajes", k) + ".spriteExplosion",
            "empty; the particles of this look are drawn with it");
  // Ability 4 takes its offsets and rotations from look 4. If that look is absent, the message
  // about the number of looks has already covered it.
  if (a.personajes.size() > 4) {
    const Personajes& kind4 = *a.personajes[4];
    if (kind4.posiciones.size() < kAbility4Objects)
      p.Add("characters.json", "personajes[4].posiciones",
            std::to_string(kind4.posiciones.size()) + " offsets; ability 4 places 8 objects");
    if (kind4.rotaciones.size() < kAbility4Objects)
      p.Add("characters.json", "personajes[4].rotaciones",
            std::to_string(kind4.rotaciones.size()) + " rotations; ability 4 turns 8 objects");
  }
}

// config.json: prices, button faces, the sounds played by number, backgrounds and grounds.
void CheckAudiosSo(const AudiosSo& a, Problems& p) {
  if (a.costosHabilidades.size() < kPowerUps)
    p.Add("config.json", "costosHabilidades",
          std::to_string(a.costosHabilidades.size()) + " prices; at least 5 are needed");
  // Every price is tested, including those beyond the five required.
  for (size_t i = 0; i < a.costosHabilidades.size(); ++i)
    if (a.costosHabilidades[i].costo < 0)
      p.Add("config.json", Idx("costosHabilidades", i) + ".costo",
            std::to_string(a.costosHabilidades[i].costo) + " is a negative price");
  if (a.spritesBotones.size() < kLevelFaces)
    p.Add("config.json", "spritesBotones",
          std::to_string(a.spritesBotones.size()) + " level-button faces; 5 are needed");
  // Faces past the fifth may be empty, as only the first five are required.
  for (size_t i = 0; i < a.spritesBotones.size() && i < kLevelFaces; ++i)
    if (a.spritesBotones[i] == nullptr)
      p.Add("config.json", Idx("spritesBotones", i), "empty level-button face; the menu shows it");
  // An index past the end and an empty slot are reported alike. The size test must stand first, as
  // it guards the access.
  for (int i : kFixedInterfaceSounds)
    if (i >= static_cast<int>(a.audios.size()) || a.audios[i] == nullptr)
      p.Add("config.json", Idx("audios", i), "the game plays this interface sound; it is missing");
  for (int i : kFixedEffectSounds)
    if (i >= static_cast<int>(a.audiosEfectos.size()) || a.audiosEfectos[i] == nullptr)
      p.Add("config.json", Idx("audiosEfectos", i),
            "the game plays this effect sound; it is missing");
  // Any entry can be chosen by a level's ground number, so none may be empty, whatever the length
  // of the list.
  for (size_t i = 0; i < a.fondos.size(); ++i)
    if (a.fondos[i] == nullptr) p.Add("config.json", Idx("fondos", i), "empty background");
  for (size_t i = 0; i < a.suelos.size(); ++i)
    if (a.suelos[i] == nullptr) p.Add("config.json", Idx("suelos", i), "empty ground");
  if (a.nivelString.empty()) p.Add("config.json", "nivelString", "must not be empty");
}

// blocks.json and enemies.json: the sprites, colliders and sounds of each kind.
void CheckPieceKinds(const AudiosSo& a, Problems& p) {
  for (size_t i = 0; i < a.contenedorTipoBloques.size(); ++i) {
    const SpritesSo& b = *a.contenedorTipoBloques[i];
    if (!b.spriteBase || !b.spriteDamage)
      p.Add("blocks.json", Idx("contenedorTipoBloques", i),
            "a block kind needs spriteBase and spriteDamage");
    // One enabled collider of the three is enough.
    if (!b.polyColider && !b.circleColider && !b.boxColider)
      p.Add("blocks.json", Idx("contenedorTipoBloques", i), "no collider is enabled");
    for (auto [field, sound] : {std::pair{".audioImpacto", b.audioImpacto},
                                std::pair{".audioexplosion", b.audioexplosion}}) {
      // The range test also guards the index in the next line. With 29 sounds, 28 is looked up,
      // while 29 and -1 are left to the loader's message.
      bool inRange = sound >= 0 && sound < static_cast<int>(a.audiosEfectos.size());
      if (inRange && a.audiosEfectos[sound] == nullptr)  // out of range: reported by loading
        p.Add("blocks.json", Idx("contenedorTipoBloques", i) + field,
              Idx("audiosEfectos", sound) + " is empty; this kind plays it");
    }
  }
  for (size_t i = 0; i < a.contenedorTipoEnemigos.size(); ++i)
    if (!a.contenedorTipoEnemigos[i]->sprite)
      p.Add("enemies.json", Idx("contenedorTipoEnemigos", i) + ".sprite", "missing sprite");
}

// blocks.json: kinds that move in a way of their own. A bounce needs a contact faster than one
// unit per second (Box2D's threshold), which breaks a kind whose break speed is 1 or less.
constexpr float kBounceSpeed = 1;
void CheckBlockMotion(const AudiosSo& a, Problems& p) {
  for (size_t i = 0; i < a.contenedorTipoBloques.size(); ++i) {
    const SpritesSo& b = *a.contenedorTipoBloques[i];
    if (b.bounciness > 0 && static_cast<float>(b.velociad) <= kBounceSpeed)
      p.Add("blocks.json", Idx("contenedorTipoBloques", i) + ".bounciness",
            "bounces nothing: every contact fast enough to bounce breaks a kind whose velociad "
            "is " +
                std::to_string(b.velociad));
  }
}

void CheckDecor(const ContenedorTipoBloques& t, Problems& p) {
  for (size_t i = 0; i < t.contenedorTipoObjectos.size(); ++i)
    if (!t.contenedorTipoObjectos[i]->sprite)
      p.Add("decor.json", Idx("contenedorTipoObjectos", i) + ".sprite", "missing sprite");
}

// Needs the block kinds as well as the sequences, because a block names its debris by frame number
// in another file.
void CheckSequences(const GameContent& c, const AudiosSo& a, Problems& p) {
  // A missing sequence is reported here once; the checks further down skip it instead of
  // complaining again.
  for (std::string_view name : sequence_names::kAll)
    if (!c.Secuencia(std::string(name)))
      p.Add("sequences.json", std::string(name),
            "this sequence is wired into the game; it is missing");
  // Every frame is shown or picked by index; an empty one would show nothing.
  for (const auto& [name, secuencia] : c.secuencias)
    for (size_t i = 0; i < secuencia->fondos.size(); ++i)
      if (secuencia->fondos[i] == nullptr)
        p.Add("sequences.json", Idx((name + ".fondos").c_str(), i), "empty frame");
  // Their owners put spriteDefault back before they play again.
  for (std::string_view name :
       {sequence_names::kExplosionTanque, sequence_names::kExplosionFragmento,
        sequence_names::kExplosionBomba})
    if (const FondosSo* s = c.Secuencia(std::string(name)); s && s->spriteDefault == nullptr)
      p.Add("sequences.json", std::string(name) + ".spriteDefault",
            "empty; the tank, the fragment and the bomb show it again after their explosion");
  // The count must match exactly: a fifth icon is refused just as a missing one is.
  if (const FondosSo* volumen = c.Secuencia(std::string(sequence_names::kIconosVolumen)))
    if (volumen->fondos.size() != kVolumeIcons)
      p.Add("sequences.json", std::string(sequence_names::kIconosVolumen) + ".fondos",
            std::to_string(volumen->fondos.size()) + " icons; 4 are needed");
  if (const FondosSo* debris = c.Secuencia(std::string(sequence_names::kParticulasBloques))) {
    for (size_t i = 0; i < a.contenedorTipoBloques.size(); ++i) {
      int32_t frame = a.contenedorTipoBloques[i]->spriteParticula;
      // With 6 debris frames, 0..5 pass and 6 is refused. The message goes to blocks.json, where
      // the number is written.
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
    if (d.tag == kPoolTrayectoria && d.size != kDotsPerDrag)
      p.Add("container.json", path + ".size",
            std::to_string(d.size) + " copies; the trajectory dots need exactly " +
                std::to_string(kDotsPerDrag) + ", the dots one drag frame lays");
    else if (d.size < kMinPoolSize[d.tag])
      p.Add("container.json", path + ".size",
            std::to_string(d.size) + " copies; pool key " + std::to_string(d.tag) +
                " needs at least " + std::to_string(kMinPoolSize[d.tag]));
    if (d.size > content_limits::kMaxPoolSize)
      p.Add("container.json", path + ".size",
            std::to_string(d.size) + " copies; at most " +
                std::to_string(content_limits::kMaxPoolSize));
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

// container.json's list of levels, on its own: the level files are held to their rules apart.
void CheckLevelList(const GameContent& c, Problems& p) {
  if (c.levelFiles.empty()) p.Add("container.json", "niveles", "no levels");
  std::set<std::string> seen;
  for (size_t i = 0; i < c.levelFiles.size(); ++i)
    if (!c.levelFiles[i].empty() && !seen.insert(c.levelFiles[i]).second)
      p.Add("container.json", Idx("niveles", i), c.levelFiles[i] + " is listed twice");
}

}  // namespace

void CheckLevelRules(const AudiosSo& config, const NivelesSo& n, const std::string& file,
                     size_t index, size_t levels, std::vector<std::string>& problems,
                     const std::set<std::string>& unreadFiles) {
  Problems p(problems, unreadFiles);
  if (n.tipoDePersonajes.size() < kQueueUsed)
    p.Add(file, "tipoDePersonajes",
          std::to_string(n.tipoDePersonajes.size()) + " characters; a level needs 4");
  if (n.posicionesEnemigos.empty())
    p.Add(file, "posicionesEnemigos", "no enemy: the level can be neither won nor lost");
  for (size_t q = 0; q < n.tipoDePersonajes.size() && q < kQueueUsed; ++q) {
    int kind = n.tipoDePersonajes[q].tipoDePersonaje;
    int sound = kPickSoundBase + kind;
    if (kind < 0 || kind >= kCharacterKinds) continue;  // reported by the loader
    if (sound >= static_cast<int>(config.audiosEfectos.size()) || !config.audiosEfectos[sound])
      p.Add(file, Idx("tipoDePersonajes", q) + ".tipoDePersonaje",
            "kind " + std::to_string(kind) + " needs its pick sound audiosEfectos[" +
                std::to_string(sound) + "]");
  }
  // A kind that rises only does so when physics has it.
  for (size_t i = 0; i < n.posicioneses.size(); ++i) {
    const PosicionesBloques& b = n.posicioneses[i];
    const int32_t kind = b.tipoDeBloque;
    if (kind < 0 || kind >= static_cast<int32_t>(config.contenedorTipoBloques.size())) continue;
    if (b.isKinematic && config.contenedorTipoBloques[static_cast<size_t>(kind)]->gravityScale < 0)
      p.Add(file, Idx("posicioneses", i) + ".isKinematic",
            "kind " + std::to_string(kind) +
                " rises when nothing holds it down, but a kinematic block never moves");
  }
  // Exactly the final level has ultimoNivel, told level by level so that a level read on its
  // own is held to the same rule.
  const bool isFinal = index + 1 == levels;
  if (n.ultimoNivel && !isFinal)
    p.Add(file, "ultimoNivel",
          "set on level " + std::to_string(index + 1) + " of " + std::to_string(levels) +
              "; only the final level may have it, or winning this one hides the next-level "
              "button");
  if (!n.ultimoNivel && isFinal)
    p.Add(file, "ultimoNivel",
          "the final level must have it, or its next-level button opens a level that does not "
          "exist");
}

void CheckContentRules(const GameContent& content, std::vector<std::string>& problems,
                       const std::set<std::string>& unreadFiles) {
  Problems p(problems, unreadFiles);
  CheckPersonajes(content.config, p);
  CheckAudiosSo(content.config, p);
  CheckPieceKinds(content.config, p);
  CheckBlockMotion(content.config, p);
  CheckSequences(content, content.config, p);
  CheckDecor(content.container, p);
  CheckContainer(content.container, p);
  CheckLevelList(content, p);
}
