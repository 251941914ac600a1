// Loading steps of the looks: block, enemy and decor kinds, the character looks and the
// sprite sequences.
#include "content/content_limits.h"
#include "content/load_steps.h"

namespace content_load {

namespace lim = content_limits;

void ReadContenedorTipoBloques(LoadContext& ctx) {
  JsonFile file("blocks.json", ctx.errors());
  if (!ctx.Open(file)) return;
  bool ok = ReadTopList(file, "contenedorTipoBloques", lim::kMaxTipos, [&](ObjectReader& o) {
    auto& s = *ctx.c.bloquesStore.emplace_back(std::make_unique<SpritesSo>());
    ctx.refs.SpriteField(o, "spriteBase", s.spriteBase);
    ctx.refs.SpriteField(o, "spriteDamage", s.spriteDamage);
    IndexField(o, "audioImpacto", s.audioImpacto, 0, ctx.counts.efectos, "an effect sound");
    IndexField(o, "audioexplosion", s.audioexplosion, 0, ctx.counts.efectos, "an effect sound");
    o.Int("numeroExplosion", s.numeroExplosion, false);
    o.Int("velociad", s.velociad);
    // Any break speed is safe (it is squared in 64 bits); a huge one makes a block unbreakable.
    if (s.velociad < 0)
      file.Error(o.PathOf("velociad"), std::to_string(s.velociad) + " is negative");
    o.Bool("desactivarExplosiones", s.desactivarExplosiones);
    o.Bool("polyColider", s.polyColider);
    o.Bool("circleColider", s.circleColider);
    o.Bool("boxColider", s.boxColider);
    o.Vec2("boxColiderSize", s.boxColiderSize, lim::kSize);
    o.Int("spriteParticula", s.spriteParticula);
    o.Float("friction", s.friction, lim::kFriction, false);
    o.Float("bounciness", s.bounciness, lim::kBounciness, false);
    o.Float("gravityScale", s.gravityScale, lim::kGravityScale, false);
    ctx.c.config.contenedorTipoBloques.push_back(&s);
  });
  if (ok) ctx.counts.bloques = static_cast<int>(ctx.c.config.contenedorTipoBloques.size());
}

void ReadContenedorTipoEnemigos(LoadContext& ctx) {
  JsonFile file("enemies.json", ctx.errors());
  if (!ctx.Open(file)) return;
  bool ok = ReadTopList(file, "contenedorTipoEnemigos", lim::kMaxTipos, [&](ObjectReader& o) {
    auto& s = *ctx.c.enemigosStore.emplace_back(std::make_unique<SpriteEnemigos>());
    ctx.refs.SpriteField(o, "sprite", s.sprite);
    o.Float("rotacionZ", s.rotacionZ, lim::kRotation);
    o.Bool("circleColider", s.circleColider);
    o.Bool("boxColider", s.boxColider);
    o.Vec2("boxColiderSize", s.boxColiderSize, lim::kSize);
    o.Float("circleColiderRadius", s.circleColiderRadius, lim::kSize, false);
    ctx.c.config.contenedorTipoEnemigos.push_back(&s);
  });
  if (ok) ctx.counts.enemigos = static_cast<int>(ctx.c.config.contenedorTipoEnemigos.size());
}

void ReadPersonajes(LoadContext& ctx) {
  JsonFile file("characters.json", ctx.errors());
  if (!ctx.Open(file)) return;
  // The result is dropped because Counts has no entry for character looks, so no later index check
  // depends on this list.
  ReadTopList(file, "personajes", lim::kMaxLooks, [&](ObjectReader& o) {
    auto& s = *ctx.c.personajesStore.emplace_back(std::make_unique<Personajes>());
    ctx.refs.SpriteList(o, "sprites", lim::kMaxSpritesPorLook, s.sprites);
    o.Color("colorTrailRenderStart", s.colorTrailRenderStart);
    o.Color("colorTrailRenderEnd", s.colorTrailRenderEnd);
    o.Color("particulaColorStart", s.particulaColorStart);
    o.Color("particulaColorEnd", s.particulaColorEnd);
    ctx.refs.SpriteField(o, "spriteExplosion", s.spriteExplosion);
    o.Float("sizeParticulaInicial", s.sizeParticulaInicial, lim::kParticleSize);
    o.Float("sizeParticulaFinal", s.sizeParticulaFinal, lim::kParticleSize);
    // Only kind 4 reads these two; the other looks may leave them out.
    o.List(
        "posiciones", s.posiciones, lim::kMaxObjetosHabilidad,
        [&](const Json& v, const std::string& p, Vector3& out) {
          // Each element gets its own path p, so a bad offset is reported at its place in the list
          // and not at the list as a whole.
          json_reader::ReadVector3(file, v, p, out, lim::kAbilityOffset);
        },
        false);
    o.List(
        "rotaciones", s.rotaciones, lim::kMaxObjetosHabilidad,
        [&](const Json& v, const std::string& p, float& out) {
          json_reader::ReadFloat(file, v, p, out, lim::kRotation);
        },
        false);
    ctx.c.config.personajes.push_back(&s);
  });
}

void ReadContenedorTipoObjectos(LoadContext& ctx) {
  JsonFile file("decor.json", ctx.errors());
  if (!ctx.Open(file)) return;
  bool ok = ReadTopList(file, "contenedorTipoObjectos", lim::kMaxTipos, [&](ObjectReader& o) {
    auto& s = *ctx.c.objectosStore.emplace_back(std::make_unique<SpritesObjectos>());
    ctx.refs.SpriteField(o, "sprite", s.sprite);
    o.Bool("boxColider", s.boxColider);
    o.Vec2("boxColiderSize", s.boxColiderSize, lim::kSize);
    o.Bool("edgeColider", s.edgeColider);
    // Decor kinds go into the container, unlike the block and enemy kinds, which go into the
    // config.
    ctx.c.container.contenedorTipoObjectos.push_back(&s);
  });
  if (ok) ctx.counts.objectos = static_cast<int>(ctx.c.container.contenedorTipoObjectos.size());
}

void ReadSecuencias(LoadContext& ctx) {
  JsonFile file("sequences.json", ctx.errors());
  if (!ctx.Open(file)) return;
  // The sequences are members of the root object and not a list, so ReadTopList and its limit do
  // not apply and the size is checked here. It counts all keys, including the underscore ones
  // skipped below.
  if (file.root().size() > lim::kMaxSecuencias) {
    file.Error("", std::to_string(file.root().size()) + " sequences; at most " +
                       std::to_string(lim::kMaxSecuencias));
    // Nothing has been stored yet, so a file over the limit adds no sequences at all.
    return;
  }
  for (const auto& [name, value] : file.root().items()) {
    // Keys such as "_note" are skipped without being read, so they can hold any kind of value.
    if (!name.empty() && name[0] == '_') continue;
    ObjectReader o(file, value, name);
    if (!o.valid()) continue;
    auto s = std::make_unique<FondosSo>();
    ctx.refs.SpriteList(o, "fondos", lim::kMaxFotogramas, s->fondos);
    // The default sprite may be left out; the field then keeps its initial value.
    ctx.refs.SpriteField(o, "spriteDefault", s->spriteDefault, false);
    o.Float("velociadExplosion", s->velociadExplosion, lim::kFrameSeconds, false);
    // Stored under its key even if some fields were bad, so a lookup by name still finds the
    // sequence; only an entry that fails valid() is missing.
    ctx.c.secuencias[name] = std::move(s);
  }
}

}  // namespace content_load
