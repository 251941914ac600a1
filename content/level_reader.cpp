// Loading steps of the levels: each file of the niveles list, read once, then held to the
// level's frame and checked for pieces that start inside one another.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "content/content_limits.h"
#include "content/content_rules.h"
#include "content/load_steps.h"

namespace content_load {

namespace lim = content_limits;
using json_reader::Range;

namespace {

// Ground footprint of the tank template (its 0.9 x 1.2 box at scale 1.2), world units.
constexpr Vector2 kHuellaTanque{1.08f, 1.44f};
// The level's template field, looked up on the main thread.
constexpr char kPlantilla[] = "prefapSpriteShape";
// Heap messages per level; a heap of hundreds would otherwise bury the others.
constexpr int kMaxOverlapMessages = 10;

void ReadBloque(JsonFile& file, const Json& v, const std::string& p, PosicionesBloques& b,
                std::optional<int> bloques) {
  ObjectReader r(file, v, p);
  r.Vec3("posicionesObjectos", b.posicionesObjectos);
  r.Float("rotacionesObjectosZ", b.rotacionesObjectosZ, lim::kRotation);
  r.Vec3("sizeObjectos", b.sizeObjectos, lim::kSize);
  r.Bool("isKinematic", b.isKinematic);
  IndexField(r, "tipoDeBloque", b.tipoDeBloque, 0, bloques, "a block kind");
  r.Bool("congelarRotacionZ", b.congelarRotacionZ);
}

void ReadEnemigo(JsonFile& file, const Json& v, const std::string& p, PosicionesEnemigos& e,
                 std::optional<int> enemigos) {
  ObjectReader r(file, v, p);
  r.Vec3("posicionesEnemigos", e.posicionesEnemigos);
  IndexField(r, "tipoDeEnemigo", e.tipoDeEnemigo, 0, enemigos, "an enemy kind");
  r.Bool("isKinematic", e.isKinematic);
}

void ReadTanque(JsonFile& file, const Json& v, const std::string& p, PosicionesTanques& t) {
  ObjectReader r(file, v, p);
  r.Vec3("posicionesTanques", t.posicionesTanques);
  r.Float("rotacionTanques", t.rotacionTanques, lim::kRotation);
  r.Bool("isKinematic", t.isKinematic);
}

void ReadObjecto(JsonFile& file, const Json& v, const std::string& p, PosicionesObjectos& d,
                 std::optional<int> objectos) {
  ObjectReader r(file, v, p);
  r.Vec3("posicionesObjectos", d.posicionesObjectos);
  r.Float("rotacionObjectosZ", d.rotacionObjectosZ, lim::kRotation);
  r.Vec3("sizeObjectos", d.sizeObjectos, lim::kSize);
  IndexField(r, "tipoDeSprite", d.tipoDeSprite, 0, objectos, "a decor kind");
}

// A piece as it starts: where the level lists it, centre, half size and the turn (cosine and
// sine of minus its rotation) of the box it fills.
struct Footprint {
  const char* list;
  size_t index;
  Vector2 centre, half;
  float cos = 1, sin = 0;

  std::string Path() const { return json_reader::Index(list, index); }
};

// True when point lies inside f (its border excluded, with a little room for rounding).
bool Inside(const Footprint& f, Vector2 point) {
  constexpr float kTolerance = 1e-3f;
  const float dx = point.x - f.centre.x, dy = point.y - f.centre.y;
  const float x = dx * f.cos - dy * f.sin;
  const float y = dx * f.sin + dy * f.cos;
  return std::fabs(x) < f.half.x - kTolerance && std::fabs(y) < f.half.y - kTolerance;
}

Vector2 Scaled(Vector2 size, const Vector3& scale) {
  return {size.x * std::fabs(scale.x) / 2, size.y * std::fabs(scale.y) / 2};
}

// The kind an index names, or nullptr (a bad index is reported by loading).
template <class Kind>
const Kind* KindAt(const std::vector<const Kind*>& kinds, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(kinds.size()) ? kinds[index] : nullptr;
}

Footprint Make(const char* list, size_t i, const Vector3& at, Vector2 size, const Vector3& scale,
               float rotation) {
  const float radians = -rotation * 3.14159265f / 180.0f;
  return {list, i, {at.x, at.y}, Scaled(size, scale), std::cos(radians), std::sin(radians)};
}

// Every piece with a collider, as the level places it.
std::vector<Footprint> Footprints(const NivelesSo& n, const GameContent& c) {
  std::vector<Footprint> out;
  const Vector3 unscaled{1, 1, 1};
  for (size_t i = 0; i < n.posicioneses.size(); ++i) {
    const PosicionesBloques& b = n.posicioneses[i];
    if (const SpritesSo* kind = KindAt(c.config.contenedorTipoBloques, b.tipoDeBloque))
      out.push_back(Make("posicioneses", i, b.posicionesObjectos, kind->boxColiderSize,
                         b.sizeObjectos, b.rotacionesObjectosZ));
  }
  for (size_t i = 0; i < n.posicionesEnemigos.size(); ++i) {
    const PosicionesEnemigos& e = n.posicionesEnemigos[i];
    if (const SpriteEnemigos* kind = KindAt(c.config.contenedorTipoEnemigos, e.tipoDeEnemigo))
      out.push_back(Make("posicionesEnemigos", i, e.posicionesEnemigos, kind->boxColiderSize,
                         unscaled, kind->rotacionZ));
  }
  for (size_t i = 0; i < n.posicionesTanques.size(); ++i) {
    const PosicionesTanques& t = n.posicionesTanques[i];
    out.push_back(Make("posicionesTanques", i, t.posicionesTanques, kHuellaTanque, unscaled,
                       t.rotacionTanques));
  }
  for (size_t i = 0; i < n.posicionesObjectos.size(); ++i) {
    const PosicionesObjectos& d = n.posicionesObjectos[i];
    const SpritesObjectos* kind = KindAt(c.container.contenedorTipoObjectos, d.tipoDeSprite);
    // Decor without a box has no body of its own to push others with.
    if (kind && kind->boxColider)
      out.push_back(Make("posicionesObjectos", i, d.posicionesObjectos, kind->boxColiderSize,
                         d.sizeObjectos, d.rotacionObjectosZ));
  }
  return out;
}

// Two pieces overlap by more than half when either one's centre lies inside the other. A pair
// is pushed apart in the first steps, but a heap of such pieces holds the physics solver in
// one spot for minutes: a piece may overlap one other so, not more.
void CheckOverlaps(JsonFile& file, const NivelesSo& n, const GameContent& c) {
  const std::vector<Footprint> pieces = Footprints(n, c);
  int reported = 0, more = 0;
  std::vector<size_t> deep;
  for (size_t i = 0; i < pieces.size(); ++i) {
    deep.clear();
    for (size_t j = 0; j < pieces.size(); ++j)
      if (j != i && (Inside(pieces[j], pieces[i].centre) || Inside(pieces[i], pieces[j].centre)))
        deep.push_back(j);
    if (deep.size() < 2) continue;
    if (reported == kMaxOverlapMessages) {
      ++more;
      continue;
    }
    ++reported;
    std::string others = pieces[deep[0]].Path() + ", " + pieces[deep[1]].Path();
    if (deep.size() > 2) others += " and " + std::to_string(deep.size() - 2) + " more";
    file.Error(pieces[i].Path(), "starts in a heap: it overlaps " + others +
                                     " by more than half; one such overlap is the most");
  }
  if (more > 0) file.Error("", std::to_string(more) + " more pieces start in a heap");
}

// The slingshot, the camera home and every piece inside the level's frame.
void CheckFrame(JsonFile& file, const NivelesSo& n) {
  // The path is only written out for a message.
  auto check = [&](const auto& path, const Vector3& v, const Range& x) {
    const float values[3] = {v.x, v.y, v.z};
    const Range ranges[3] = {x, lim::kFrameY, lim::kDepth};
    for (size_t axis = 0; axis < 3; ++axis)
      if (!json_reader::InRange(values[axis], ranges[axis]))
        json_reader::CheckRange(file, json_reader::Index(path(), axis), values[axis], ranges[axis],
                                "the level's frame");
  };
  check([] { return std::string("posicionHonda"); }, n.posicionHonda, lim::kHomeX);
  check([] { return std::string("camaraInicial"); }, n.camaraInicial, lim::kHomeX);
  const Range x = lim::FrameX(n.posicionHonda.x, n.camaraInicial.x);
  auto each = [&](const char* list, const char* field, const auto& entries, auto position) {
    for (size_t i = 0; i < entries.size(); ++i)
      check([&] { return json_reader::Index(list, i) + "." + field; }, position(entries[i]), x);
  };
  each("posicioneses", "posicionesObjectos", n.posicioneses,
       [](const PosicionesBloques& b) { return b.posicionesObjectos; });
  each("posicionesEnemigos", "posicionesEnemigos", n.posicionesEnemigos,
       [](const PosicionesEnemigos& e) { return e.posicionesEnemigos; });
  each("posicionesTanques", "posicionesTanques", n.posicionesTanques,
       [](const PosicionesTanques& t) { return t.posicionesTanques; });
  each("posicionesObjectos", "posicionesObjectos", n.posicionesObjectos,
       [](const PosicionesObjectos& d) { return d.posicionesObjectos; });
}

// A level file loaded, parsed, read and checked apart, with the problems found on the way in
// a list of its own. Only its template is looked up later, on the main thread (the resolver is
// the engine's registry), and its problem then goes in where reading met the field.
struct LevelText {
  explicit LevelText(const std::string& name) : file(name, problems) {}
  std::vector<std::string> problems;
  JsonFile file;
  NivelesSo nivel;
  bool usable = false;                   // loaded, with an object at the top
  std::optional<std::string> plantilla;  // the name prefapSpriteShape gives
  size_t plantillaAt = 0;                // where in problems its message goes
  size_t readEnd = 0;                    // problems before the frame and heap checks
};

// Reads the level's values and, when every one could be read, checks its frame and heaps.
// Touches only text and what it reads of the content loaded before the levels.
void ReadNivel(const Counts& k, const GameContent& c, LevelText& text, bool loaded) {
  JsonFile& file = text.file;
  text.usable = ObjectAtTop(file, loaded);
  if (!text.usable) return;
  const size_t errorsBefore = text.problems.size();
  NivelesSo& n = text.nivel;
  {
    ObjectReader o(file, file.root(), "");
    const size_t cap = lim::kMaxPiezasPorNivel;
    o.List("posicioneses", n.posicioneses, cap,
           [&](const Json& v, const std::string& p, PosicionesBloques& b) {
             ReadBloque(file, v, p, b, k.bloques);
           });
    o.List("posicionesEnemigos", n.posicionesEnemigos, cap,
           [&](const Json& v, const std::string& p, PosicionesEnemigos& e) {
             ReadEnemigo(file, v, p, e, k.enemigos);
           });
    o.List("posicionesTanques", n.posicionesTanques, cap,
           [&](const Json& v, const std::string& p, PosicionesTanques& t) {
             ReadTanque(file, v, p, t);
           });
    o.List("posicionesObjectos", n.posicionesObjectos, cap,
           [&](const Json& v, const std::string& p, PosicionesObjectos& d) {
             ReadObjecto(file, v, p, d, k.objectos);
           });
    o.Vec3("camaraInicial", n.camaraInicial);
    o.Float("sizeCamera", n.sizeCamera, lim::kSize, false);
    IndexField(o, "numeroDeSuelo", n.numeroDeSuelo, 1, k.suelos, "a background and ground number");
    o.Vec3("posicionHonda", n.posicionHonda);
    o.List("tipoDePersonajes", n.tipoDePersonajes, lim::kMaxPersonajesPorNivel,
           [&](const Json& v, const std::string& p, TipoDePersonaje& t) {
             ObjectReader r(file, v, p);
             IndexField(r, "tipoDePersonaje", t.tipoDePersonaje, 0, 6, "a character kind");
           });
    text.plantilla = Refs::TemplateName(o, kPlantilla, false);
    text.plantillaAt = text.problems.size();
    o.Bool("ultimoNivel", n.ultimoNivel, false);
  }
  const size_t pieces = n.posicioneses.size() + n.posicionesEnemigos.size() +
                        n.posicionesTanques.size() + n.posicionesObjectos.size();
  if (pieces > lim::kMaxPiezasPorNivel)
    file.Error("", std::to_string(pieces) + " pieces; a level holds at most " +
                       std::to_string(lim::kMaxPiezasPorNivel));
  text.readEnd = text.problems.size();
  // Where the pieces are only means something once every value of the file could be read.
  if (text.readEnd != errorsBefore) return;
  CheckFrame(file, n);
  CheckOverlaps(file, n, c);
}

// The checker and the tools read every level: the files are loaded, parsed, read and checked
// on every core there is (each has its own text, level and problems), then taken in the order
// of the level list.
void ReadAll(const LevelSource& source, const GameContent& c, std::deque<LevelText>& texts) {
  constexpr unsigned kMaxHelpers = 7;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < texts.size(); i = next++) {
      LevelText& text = texts[i];
      const bool loaded = text.file.Load(source.dir + "/" + text.file.name());
      ReadNivel(source.counts, c, text, loaded);
      text.file = JsonFile(text.file.name(), text.problems);  // its values are read; let them go
    }
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const auto helpers = static_cast<unsigned>(
      std::min<size_t>({cores - 1, kMaxHelpers, texts.size() > 0 ? texts.size() - 1 : 0}));
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (unsigned h = 0; h < helpers; ++h) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads: those made and this one do the rest
    }
  }
  work();
  for (std::thread& t : threads) t.join();
}

// The template of the level, looked up now; without one its message goes in at its place, and
// the frame and heap checks, which only run on a level read without a problem, are undone.
void ResolvePlantilla(const LevelSource& source, LevelText& text) {
  if (!text.plantilla) return;
  text.nivel.prefapSpriteShape = source.plantilla ? source.plantilla(*text.plantilla) : nullptr;
  if (text.nivel.prefapSpriteShape != nullptr) return;
  std::vector<std::string> message;
  JsonFile(text.file.name(), message).Error(kPlantilla, Refs::NoTemplate(*text.plantilla));
  text.problems.resize(text.readEnd);
  text.problems.insert(text.problems.begin() + static_cast<std::ptrdiff_t>(text.plantillaAt),
                       std::move(message.front()));
}

// A read level made whole: its template, then the rules of a level at `index` of the list.
void Finish(const LevelSource& source, const GameContent& c, LevelText& text, size_t index) {
  ResolvePlantilla(source, text);
  if (text.usable)
    CheckLevelRules(c.config, text.nivel, text.file.name(), index, c.levelFiles.size(),
                    text.problems, source.unreadFiles);
}

}  // namespace

void ReadNiveles(LoadContext& ctx, LevelReading reading) {
  auto source = std::make_shared<LevelSource>();
  source->dir = ctx.dir;
  source->counts = ctx.counts;
  source->plantilla = ctx.refs.TemplateLookup();
  source->unreadFiles = ctx.result.unreadFiles;
  if (reading == LevelReading::kOnOpening) {
    // Every slot stays empty until its level is opened.
    ctx.c.container.niveles.assign(ctx.c.levelFiles.size(), nullptr);
    source->opened.resize(ctx.c.levelFiles.size());
    ctx.c.levelSource = std::move(source);
    return;
  }
  // A file listed again is read once; the rules report the repeat.
  std::map<std::string, LevelText*> texts;
  std::deque<LevelText> store;
  for (const std::string& name : ctx.c.levelFiles)
    if (!name.empty() && texts.find(name) == texts.end())
      texts.emplace(name, &store.emplace_back(name));
  ReadAll(*source, ctx.c, store);
  std::map<std::string, const NivelesSo*> read;
  std::vector<std::string>& errors = ctx.errors();
  for (size_t i = 0; i < ctx.c.levelFiles.size(); ++i) {
    const std::string& name = ctx.c.levelFiles[i];
    if (auto it = read.find(name); it != read.end() && !name.empty()) {
      ctx.c.container.niveles.push_back(it->second);
      // Its lines are in already; a field of it that has one gets no second.
      CheckLevelRules(ctx.c.config, *it->second, name, i, ctx.c.levelFiles.size(), errors,
                      source->unreadFiles);
      continue;
    }
    if (name.empty()) {  // already reported
      ctx.c.container.niveles.push_back(
          ctx.c.nivelesStore.emplace_back(std::make_unique<NivelesSo>()).get());
      continue;
    }
    LevelText& text = *texts.at(name);
    Finish(*source, ctx.c, text, i);
    errors.insert(errors.end(), std::make_move_iterator(text.problems.begin()),
                  std::make_move_iterator(text.problems.end()));
    if (!text.usable) ctx.result.unreadFiles.insert(name);
    auto& n = *ctx.c.nivelesStore.emplace_back(std::make_unique<NivelesSo>(std::move(text.nivel)));
    ctx.c.container.niveles.push_back(&n);
    read.emplace(name, &n);
  }
}

}  // namespace content_load

std::vector<std::string> OpenLevel(GameContent& c, int number) {
  using namespace content_load;
  const size_t levels = c.container.niveles.size();
  if (number < 1 || static_cast<size_t>(number) > levels)
    return {"container.json: niveles: there is no level " + std::to_string(number) + " (" +
            std::to_string(levels) + " levels)"};
  const auto index = static_cast<size_t>(number - 1);
  if (c.container.niveles[index] != nullptr) return {};
  LevelSource* source = c.levelSource.get();
  if (source == nullptr || index >= c.levelFiles.size() || index >= source->opened.size())
    return {"container.json: " + json_reader::Index("niveles", index) + ": no level file to read"};
  std::optional<std::vector<std::string>>& opened = source->opened[index];
  if (!opened) {
    LevelText text(c.levelFiles[index]);
    const bool loaded = text.file.Load(source->dir + "/" + text.file.name());
    ReadNivel(source->counts, c, text, loaded);
    text.file = JsonFile(text.file.name(), text.problems);
    Finish(*source, c, text, index);
    if (text.problems.empty())
      c.container.niveles[index] =
          c.nivelesStore.emplace_back(std::make_unique<NivelesSo>(std::move(text.nivel))).get();
    opened = std::move(text.problems);
  }
  return *opened;
}
