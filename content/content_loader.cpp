// Loading of the data assets: config.json, blocks.json, enemies.json, characters.json,
// decor.json, sequences.json, container.json and one file per level (assets/data/README.md),
// then the rules across files.
#include "content/content_loader.h"

#include <cstdio>

#include "content/content_limits.h"
#include "content/content_rules.h"
#include "content/load_steps.h"
#include "platform/audio/audio_clips.h"
#include "platform/core/assets.h"
#include "platform/render/sprites.h"
#include "platform/render/text_picture.h"
#include "platform/scene/template.h"

namespace content_load {

namespace lim = content_limits;

// Fills the config part of the content and leaves two counts in ctx.counts. LoadContent runs it
// before the other readers, so the counts are already set when those run. If the file does not
// open, both the lists and the counts stay as they were.
void ReadAudiosSo(LoadContext& ctx) {
  JsonFile file("config.json", ctx.errors());
  if (!ctx.Open(file)) return;
  AudiosSo& a = ctx.c.config;
  ObjectReader o(file, file.root(), "");
  ctx.refs.ClipList(o, "audios", lim::kMaxSonidos, a.audios);
  ctx.refs.ClipList(o, "audiosEfectos", lim::kMaxSonidos, a.audiosEfectos);
  // The count is written only when IsList accepts the field, so a broken list does not pass for
  // one with no sounds.
  if (IsList(o, "audiosEfectos", lim::kMaxSonidos))
    ctx.counts.efectos = static_cast<int>(a.audiosEfectos.size());
  ctx.refs.SpriteList(o, "spritesBotones", lim::kMaxSpritesConfig, a.spritesBotones);
  ctx.refs.SpriteList(o, "fondos", lim::kMaxSpritesConfig, a.fondos);
  ctx.refs.SpriteList(o, "suelos", lim::kMaxSpritesConfig, a.suelos);
  // A ground number picks from both lists at the same index, so the shorter one decides: 6
  // backgrounds and 5 grounds give 5.
  if (IsList(o, "fondos", lim::kMaxSpritesConfig) && IsList(o, "suelos", lim::kMaxSpritesConfig))
    ctx.counts.suelos = static_cast<int>(std::min(a.fondos.size(), a.suelos.size()));
  o.List("costosHabilidades", a.costosHabilidades, lim::kMaxPrecios,
         [&](const Json& v, const std::string& p, CostosHabilidades& c) {
           ObjectReader r(file, v, p);
           r.Int("costo", c.costo);
         });
  // Pointers to the two members let one loop body read and measure both strings.
  for (auto [key, out] :
       {std::pair{"nivelString", &a.nivelString}, std::pair{"scoreString", &a.scoreString}}) {
    o.String(key, *out, false);
    // A string that is too long stays in place; the error alone keeps the content from being
    // installed.
    if (out->size() > lim::kMaxKeyPart)
      file.Error(key, "a string of " + std::to_string(out->size()) + " characters; at most " +
                          std::to_string(lim::kMaxKeyPart));
  }
  o.String("appID", a.appID);
  o.String("rewardID", a.rewardID);
}

// Reads templates, pools and the names of the level files. The levels themselves are read by
// ReadNiveles, which therefore has to run after this.
void ReadContenedor(LoadContext& ctx) {
  JsonFile file("container.json", ctx.errors());
  if (!ctx.Open(file)) return;
  ContenedorTipoBloques& t = ctx.c.container;
  ObjectReader o(file, file.root(), "");
  o.List("prefapsObjectos", t.prefapsObjectos, lim::kMaxPlantillas,
         [&](const Json& v, const std::string& p, const Template*& out) {
           ctx.refs.Plantilla(file, v, p, out);
         });
  // Key ranges, minimum sizes and duplicates are not judged here but in CheckContainer, which sees
  // all pools together.
  o.List("ObjectDictonary", t.ObjectDictonary, lim::kMaxPools,
         [&](const Json& v, const std::string& p, ObecjtPoolingDiccionario& d) {
           ObjectReader r(file, v, p);
           r.Int("tag", d.tag);
           ctx.refs.TemplateField(r, "prefap", d.prefap);
           r.Int("size", d.size);
         });
  o.List("niveles", ctx.c.levelFiles, lim::kMaxNiveles,
         [&](const Json& v, const std::string& p, std::string& f) {
           if (!json_reader::ReadString(file, v, p, f)) return;
           // The length test comes first because f.size() - 5 would wrap around for a shorter
           // name, and ".json" alone names nothing. For "levels/w1/007.json", 18 characters, the
           // comparison starts at 13.
           if (!json_reader::IsSafeRelativeName(f) || f.size() < 6 ||
               f.compare(f.size() - 5, 5, ".json") != 0) {
             file.Error(p,
                        json_reader::Show(v) + " is not a level file name (levels/.../NNN.json)");
             // An empty name marks the entry as unusable; CheckLevels then skips its rules about
             // the last level.
             f.clear();
           }
         });
}

}  // namespace content_load

LoadResult LoadContent(const std::string& dataDir, const ContentResolver& resolver,
                       LevelReading reading) {
  using namespace content_load;
  LoadResult result;
  result.content = std::make_unique<GameContent>();
  LoadContext ctx(dataDir, resolver, result);
  ReadAudiosSo(ctx);
  ReadContenedorTipoBloques(ctx);
  ReadContenedorTipoEnemigos(ctx);
  ReadPersonajes(ctx);
  ReadContenedorTipoObjectos(ctx);
  ReadSecuencias(ctx);
  ReadContenedor(ctx);
  CheckCodeNamedFiles(ctx);
  if (resolver.spriteSettingsProblems)
    for (std::string& problem : resolver.spriteSettingsProblems())
      result.errors.push_back(std::move(problem));
  CheckContentRules(*result.content, result.errors, result.unreadFiles);
  // Each level file last, with the rules a level meets on its own.
  ReadNiveles(ctx, reading);
  result.spriteNames = ctx.refs.spriteCount();
  result.clipNames = ctx.refs.clipCount();
  return result;
}

ContentResolver EngineResolver() {
  ContentResolver r;
  r.sprite = [](const std::string& name, std::string& problem) {
    const Sprite* sprite = Sprites::Get(name);
    if (sprite == nullptr) problem = Sprites::Problem(name);
    return sprite;
  };
  r.clip = [](const std::string& name, std::string& problem) {
    const AudioClip* clip = AudioClips::Get(name);
    if (clip == nullptr) problem = AudioClips::Problem(name);
    return clip;
  };
  r.plantilla = [](const std::string& name) { return TemplateRegistry::Find(name); };
  r.spriteSettingsProblems = [] { return Sprites::SettingsProblems(); };
  r.font = [](const std::string& file) { return TextFonts::OpenProblem(file); };
  return r;
}

void ReportRefusedContent(const std::vector<std::string>& problems) {
  for (const std::string& e : problems) std::fprintf(stderr, "%s\n", e.c_str());
  std::fprintf(stderr, "resortera: the content under %s has %zu problem(s); not starting\n",
               Assets::Root().c_str(), problems.size());
}

std::vector<std::string> InstallGameContent() {
  LoadResult result = LoadContent(Assets::Path("data"), EngineResolver(), LevelReading::kOnOpening);
  if (result.errors.empty()) Content::Install(std::move(result.content));
  return std::move(result.errors);
}

bool LoadGameContent() {
  const std::vector<std::string> problems = InstallGameContent();
  if (!problems.empty()) ReportRefusedContent(problems);
  return problems.empty();
}
