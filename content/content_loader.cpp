// Loading of the data assets: config.json, blocks.json, enemies.json, characters.json,
// decor.json, sequences.json, container.json and one file per level (assets/data/README.md).
#include "content/content_loader.h"

#include <cstdio>
#include <optional>
#include <set>

#include "platform/audio/audio_clips.h"
#include "platform/core/assets.h"
#include "platform/formats/json_reader.h"
#include "platform/render/sprites.h"
#include "platform/scene/template.h"

using json_reader::Json;
using json_reader::JsonFile;
using json_reader::ObjectReader;

namespace {

// Resolves names through the resolver, reports the missing ones and counts distinct names.
class Refs {
 public:
  explicit Refs(const ContentResolver& resolver) : resolver_(resolver) {}

  void Sprite(JsonFile& file, const Json& value, const std::string& path, const ::Sprite*& out) {
    out = nullptr;
    std::optional<std::string> name;
    if (!json_reader::ReadName(file, value, path, name) || !name) return;
    spriteNames_.insert(*name);
    if (resolver_.sprite) out = resolver_.sprite(*name);
    if (out == nullptr) file.Error(path, "no sprite \"" + *name + "\"");
  }

  void Clip(JsonFile& file, const Json& value, const std::string& path, const AudioClip*& out) {
    out = nullptr;
    std::optional<std::string> name;
    if (!json_reader::ReadName(file, value, path, name) || !name) return;
    clipNames_.insert(*name);
    if (resolver_.clip) out = resolver_.clip(*name);
    if (out == nullptr) file.Error(path, "no sound \"" + *name + "\"");
  }

  void Plantilla(JsonFile& file, const Json& value, const std::string& path, const Template*& out) {
    out = nullptr;
    std::optional<std::string> name;
    if (!json_reader::ReadName(file, value, path, name) || !name) return;
    if (resolver_.plantilla) out = resolver_.plantilla(*name);
    if (out == nullptr) file.Error(path, "no template \"" + *name + "\"");
  }

  // Field forms.
  void SpriteField(ObjectReader& o, const char* key, const ::Sprite*& out, bool required = true) {
    if (const Json* v = o.Get(key, required)) Sprite(o.file(), *v, o.PathOf(key), out);
  }
  void TemplateField(ObjectReader& o, const char* key, const Template*& out, bool required = true) {
    if (const Json* v = o.Get(key, required)) Plantilla(o.file(), *v, o.PathOf(key), out);
  }
  void SpriteList(ObjectReader& o, const char* key, std::vector<const ::Sprite*>& out) {
    o.List(key, out, [&](const Json& v, const std::string& p, const ::Sprite*& s) {
      Sprite(o.file(), v, p, s);
    });
  }
  void ClipList(ObjectReader& o, const char* key, std::vector<const AudioClip*>& out) {
    o.List(key, out, [&](const Json& v, const std::string& p, const AudioClip*& c) {
      Clip(o.file(), v, p, c);
    });
  }

  int spriteCount() const { return static_cast<int>(spriteNames_.size()); }
  int clipCount() const { return static_cast<int>(clipNames_.size()); }

 private:
  const ContentResolver& resolver_;
  std::set<std::string> spriteNames_, clipNames_;
};

// Counts of the lists that indices point into; unset while the list failed to load, so a
// broken list does not also flag every index into it.
struct Counts {
  std::optional<int> efectos, bloques, enemigos, objectos, suelos;
};

// "9 is not a block kind (0..5)"
void CheckIndex(JsonFile& file, const std::string& path, int32_t value, int first,
                std::optional<int> count, const char* what) {
  if (!count) return;
  int last = first + *count - 1;
  if (value >= first && value <= last) return;
  std::string range =
      *count == 0 ? "none are defined" : std::to_string(first) + ".." + std::to_string(last);
  file.Error(path, std::to_string(value) + " is not " + what + " (" + range + ")");
}

void IndexField(ObjectReader& o, const char* key, int32_t& out, int first, std::optional<int> count,
                const char* what) {
  const Json* v = o.Get(key);
  if (v && json_reader::ReadInt(o.file(), *v, o.PathOf(key), out))
    CheckIndex(o.file(), o.PathOf(key), out, first, count, what);
}

// The field is present and a list (so its length is known even if entries are bad).
bool IsList(ObjectReader& o, const char* key) {
  const Json* v = o.Get(key, false);
  return v != nullptr && v->is_array();
}

// The top-level list `key` of a file: each element read as an object.
template <class Element>
bool ReadTopList(JsonFile& file, const char* key, Element element) {
  ObjectReader top(file, file.root(), "");
  const Json* list = top.Get(key);
  if (list == nullptr) return false;
  if (!list->is_array()) {
    file.Error(key, "expected a list, found " + json_reader::Show(*list));
    return false;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    ObjectReader o(file, (*list)[i], json_reader::Index(key, i));
    if (o.valid()) element(o);
  }
  return true;
}

class Loader {
 public:
  Loader(std::string dataDir, const ContentResolver& resolver, LoadResult& result)
      : dir_(std::move(dataDir)), refs_(resolver), result_(result), c_(*result.content) {}

  void Run() {
    Config();
    Bloques();
    Enemigos();
    PersonajesFile();
    Objectos();
    Secuencias();
    Container();
    result_.spriteNames = refs_.spriteCount();
    result_.clipNames = refs_.clipCount();
  }

 private:
  std::vector<std::string>& errors() { return result_.errors; }

  // Opens <dataDir>/<name>; the root must be an object. A file that cannot be used at all is
  // remembered so the checker does not pile consequences on top of its message.
  bool Open(JsonFile& file, const std::string& dataDir) {
    bool ok = file.Load(dataDir + "/" + file.name());
    if (ok && !file.root().is_object()) {
      file.Error("", "expected an object at the top, found " + json_reader::Show(file.root()));
      ok = false;
    }
    if (!ok) result_.unreadFiles.insert(file.name());
    return ok;
  }

  void Config() {
    JsonFile file("config.json", errors());
    if (!Open(file, dir_)) return;
    AudiosSo& a = c_.config;
    ObjectReader o(file, file.root(), "");
    refs_.ClipList(o, "audios", a.audios);
    refs_.ClipList(o, "audiosEfectos", a.audiosEfectos);
    if (IsList(o, "audiosEfectos")) counts_.efectos = static_cast<int>(a.audiosEfectos.size());
    refs_.SpriteList(o, "spritesBotones", a.spritesBotones);
    refs_.SpriteList(o, "fondos", a.fondos);
    refs_.SpriteList(o, "suelos", a.suelos);
    if (IsList(o, "fondos") && IsList(o, "suelos"))
      counts_.suelos = static_cast<int>(std::min(a.fondos.size(), a.suelos.size()));
    o.List("costosHabilidades", a.costosHabilidades,
           [&](const Json& v, const std::string& p, CostosHabilidades& c) {
             ObjectReader r(file, v, p);
             r.Int("costo", c.costo);
           });
    o.String("nivelString", a.nivelString, false);
    o.String("scoreString", a.scoreString, false);
    o.String("appID", a.appID);
    o.String("rewardID", a.rewardID);
  }

  void Bloques() {
    JsonFile file("blocks.json", errors());
    if (!Open(file, dir_)) return;
    bool ok = ReadTopList(file, "contenedorTipoBloques", [&](ObjectReader& o) {
      auto& s = *c_.bloquesStore.emplace_back(std::make_unique<SpritesSo>());
      refs_.SpriteField(o, "spriteBase", s.spriteBase);
      refs_.SpriteField(o, "spriteDamage", s.spriteDamage);
      IndexField(o, "audioImpacto", s.audioImpacto, 0, counts_.efectos, "an effect sound");
      IndexField(o, "audioexplosion", s.audioexplosion, 0, counts_.efectos, "an effect sound");
      o.Int("numeroExplosion", s.numeroExplosion, false);
      o.Int("velociad", s.velociad);
      if (s.velociad < 0)
        file.Error(o.PathOf("velociad"), std::to_string(s.velociad) + " is negative");
      o.Bool("desactivarExplosiones", s.desactivarExplosiones);
      o.Bool("polyColider", s.polyColider);
      o.Bool("circleColider", s.circleColider);
      o.Bool("boxColider", s.boxColider);
      o.Vec2("boxColiderSize", s.boxColiderSize);
      o.Int("spriteParticula", s.spriteParticula);
      c_.config.contenedorTipoBloques.push_back(&s);
    });
    if (ok) counts_.bloques = static_cast<int>(c_.config.contenedorTipoBloques.size());
  }

  void Enemigos() {
    JsonFile file("enemies.json", errors());
    if (!Open(file, dir_)) return;
    bool ok = ReadTopList(file, "contenedorTipoEnemigos", [&](ObjectReader& o) {
      auto& s = *c_.enemigosStore.emplace_back(std::make_unique<SpriteEnemigos>());
      refs_.SpriteField(o, "sprite", s.sprite);
      o.Float("rotacionZ", s.rotacionZ);
      o.Bool("circleColider", s.circleColider);
      o.Bool("boxColider", s.boxColider);
      o.Vec2("boxColiderSize", s.boxColiderSize);
      c_.config.contenedorTipoEnemigos.push_back(&s);
    });
    if (ok) counts_.enemigos = static_cast<int>(c_.config.contenedorTipoEnemigos.size());
  }

  void PersonajesFile() {
    JsonFile file("characters.json", errors());
    if (!Open(file, dir_)) return;
    ReadTopList(file, "personajes", [&](ObjectReader& o) {
      auto& s = *c_.personajesStore.emplace_back(std::make_unique<Personajes>());
      refs_.SpriteList(o, "sprites", s.sprites);
      o.Color("colorTrailRenderStart", s.colorTrailRenderStart);
      o.Color("colorTrailRenderEnd", s.colorTrailRenderEnd);
      o.Color("particulaColorStart", s.particulaColorStart);
      o.Color("particulaColorEnd", s.particulaColorEnd);
      refs_.SpriteField(o, "spriteExplosion", s.spriteExplosion);
      o.Float("sizeParticulaInicial", s.sizeParticulaInicial);
      o.Float("sizeParticulaFinal", s.sizeParticulaFinal);
      // Only kind 4 reads these two; the other looks may leave them out.
      o.List(
          "posiciones", s.posiciones,
          [&](const Json& v, const std::string& p, Vector3& out) {
            json_reader::ReadVector3(file, v, p, out);
          },
          false);
      o.List(
          "rotaciones", s.rotaciones,
          [&](const Json& v, const std::string& p, float& out) {
            json_reader::ReadFloat(file, v, p, out);
          },
          false);
      c_.config.personajes.push_back(&s);
    });
  }

  void Objectos() {
    JsonFile file("decor.json", errors());
    if (!Open(file, dir_)) return;
    bool ok = ReadTopList(file, "contenedorTipoObjectos", [&](ObjectReader& o) {
      auto& s = *c_.objectosStore.emplace_back(std::make_unique<SpritesObjectos>());
      refs_.SpriteField(o, "sprite", s.sprite);
      o.Bool("boxColider", s.boxColider);
      o.Vec2("boxColiderSize", s.boxColiderSize);
      o.Bool("edgeColider", s.edgeColider);
      c_.container.contenedorTipoObjectos.push_back(&s);
    });
    if (ok) counts_.objectos = static_cast<int>(c_.container.contenedorTipoObjectos.size());
  }

  void Secuencias() {
    JsonFile file("sequences.json", errors());
    if (!Open(file, dir_)) return;
    for (const auto& [name, value] : file.root().items()) {
      if (!name.empty() && name[0] == '_') continue;
      ObjectReader o(file, value, name);
      if (!o.valid()) continue;
      auto s = std::make_unique<FondosSo>();
      refs_.SpriteList(o, "fondos", s->fondos);
      refs_.SpriteField(o, "spriteDefault", s->spriteDefault, false);
      o.Float("velociadExplosion", s->velociadExplosion, false);
      if (s->velociadExplosion < 0)
        file.Error(o.PathOf("velociadExplosion"), "must not be negative");
      c_.secuencias[name] = std::move(s);
    }
  }

  void Container() {
    JsonFile file("container.json", errors());
    if (!Open(file, dir_)) return;
    ObjectReader o(file, file.root(), "");
    o.List("prefapsObjectos", c_.container.prefapsObjectos,
           [&](const Json& v, const std::string& p, const Template*& t) {
             refs_.Plantilla(file, v, p, t);
           });
    o.List("ObjectDictonary", c_.container.ObjectDictonary,
           [&](const Json& v, const std::string& p, ObecjtPoolingDiccionario& d) {
             ObjectReader r(file, v, p);
             r.Int("tag", d.tag);
             refs_.TemplateField(r, "prefap", d.prefap);
             r.Int("size", d.size);
           });
    o.List("niveles", c_.levelFiles, [&](const Json& v, const std::string& p, std::string& f) {
      if (!json_reader::ReadString(file, v, p, f)) return;
      if (!json_reader::IsSafeRelativeName(f) || f.size() < 6 ||
          f.compare(f.size() - 5, 5, ".json") != 0) {
        file.Error(p, json_reader::Show(v) + " is not a level file name (levels/.../NNN.json)");
        f.clear();
      }
    });
    for (const std::string& levelFile : c_.levelFiles) Nivel(levelFile);
  }

  void Nivel(const std::string& name) {
    auto& n = *c_.nivelesStore.emplace_back(std::make_unique<NivelesSo>());
    c_.container.niveles.push_back(&n);
    if (name.empty()) return;  // already reported
    JsonFile file(name, errors());
    if (!Open(file, dir_)) return;
    ObjectReader o(file, file.root(), "");
    o.List("posicioneses", n.posicioneses,
           [&](const Json& v, const std::string& p, PosicionesBloques& b) {
             ObjectReader r(file, v, p);
             r.Vec3("posicionesObjectos", b.posicionesObjectos);
             r.Float("rotacionesObjectosZ", b.rotacionesObjectosZ);
             r.Vec3("sizeObjectos", b.sizeObjectos);
             r.Bool("isKinematic", b.isKinematic);
             IndexField(r, "tipoDeBloque", b.tipoDeBloque, 0, counts_.bloques, "a block kind");
             r.Bool("congelarRotacionZ", b.congelarRotacionZ);
           });
    o.List("posicionesEnemigos", n.posicionesEnemigos,
           [&](const Json& v, const std::string& p, PosicionesEnemigos& e) {
             ObjectReader r(file, v, p);
             r.Vec3("posicionesEnemigos", e.posicionesEnemigos);
             IndexField(r, "tipoDeEnemigo", e.tipoDeEnemigo, 0, counts_.enemigos, "an enemy kind");
             r.Bool("isKinematic", e.isKinematic);
           });
    o.List("posicionesTanques", n.posicionesTanques,
           [&](const Json& v, const std::string& p, PosicionesTanques& t) {
             ObjectReader r(file, v, p);
             r.Vec3("posicionesTanques", t.posicionesTanques);
             r.Float("rotacionTanques", t.rotacionTanques);
             r.Bool("isKinematic", t.isKinematic);
           });
    o.List("posicionesObjectos", n.posicionesObjectos,
           [&](const Json& v, const std::string& p, PosicionesObjectos& d) {
             ObjectReader r(file, v, p);
             r.Vec3("posicionesObjectos", d.posicionesObjectos);
             r.Float("rotacionObjectosZ", d.rotacionObjectosZ);
             r.Vec3("sizeObjectos", d.sizeObjectos);
             IndexField(r, "tipoDeSprite", d.tipoDeSprite, 0, counts_.objectos, "a decor kind");
           });
    o.Vec3("camaraInicial", n.camaraInicial);
    o.Float("sizeCamera", n.sizeCamera, false);
    IndexField(o, "numeroDeSuelo", n.numeroDeSuelo, 1, counts_.suelos,
               "a background and ground number");
    o.Vec3("posicionHonda", n.posicionHonda);
    o.List("tipoDePersonajes", n.tipoDePersonajes,
           [&](const Json& v, const std::string& p, TipoDePersonaje& t) {
             ObjectReader r(file, v, p);
             IndexField(r, "tipoDePersonaje", t.tipoDePersonaje, 0, 6, "a character kind");
           });
    refs_.TemplateField(o, "prefapSpriteShape", n.prefapSpriteShape, false);
    o.Bool("ultimoNivel", n.ultimoNivel, false);
  }

  std::string dir_;
  Refs refs_;
  LoadResult& result_;
  GameContent& c_;
  Counts counts_;
};

}  // namespace

LoadResult LoadContent(const std::string& dataDir, const ContentResolver& resolver) {
  LoadResult result;
  result.content = std::make_unique<GameContent>();
  Loader(dataDir, resolver, result).Run();
  return result;
}

ContentResolver EngineResolver() {
  ContentResolver r;
  r.sprite = [](const std::string& name) { return Sprites::Get(name); };
  r.clip = [](const std::string& name) { return AudioClips::Get(name); };
  r.plantilla = [](const std::string& name) { return TemplateRegistry::Find(name); };
  return r;
}

bool LoadGameContent() {
  LoadResult result = LoadContent(Assets::Path("data"), EngineResolver());
  if (!result.errors.empty()) {
    for (const std::string& e : result.errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "resortera: the content under %s has %zu problem(s); not starting\n",
                 Assets::Root().c_str(), result.errors.size());
    return false;
  }
  Content::Install(std::move(result.content));
  return true;
}
