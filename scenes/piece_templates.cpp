// Piece templates as code: what an editor would store as the four piece prefabs. Local units
// match the sprites (100 px per unit); the pieces' kinds resize the box collider at entrance.
#include "scenes/piece_templates.h"

#include <string>

#include "content/fondos_so.h"
#include "content/game_content.h"
#include "content/sequence_names.h"
#include "content/template_names.h"
#include "pieces/bloques.h"
#include "pieces/enemy.h"
#include "pieces/tanque_explosivo.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/render/world_text.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"

namespace {
// Pieces draw above the terrain (-20) and below the characters.
constexpr int kOrdenPiezas = 5;
constexpr int kOrdenEscombros = 6;
constexpr int kOrdenPuntos = 15;  // above the effects (14): the score is read over the blast

GameObject* Child(const char* name, GameObject& parent) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent.transform(), false);
  return go;
}

SpriteRenderer* AddSprite(GameObject& go, const char* sprite) {
  auto* sr = go.AddComponent<SpriteRenderer>();
  sr->sprite = Sprites::Get(sprite);
  sr->sortingOrder = kOrdenPiezas;
  return sr;
}

// The score that pops where a piece dies, drawn in the world over the pieces. Scale 0 until
// the first pop: the pop grows it to 1 and back, and every exit shrinks it to 0 again. Bold
// bright yellow on a dark outline stays readable over sky, terrain and debris on a phone.
GameObject* TextoFlotante(GameObject& parent, const char* pointsText) {
  GameObject* go = Child("TextoFlotante", parent);
  auto* text = go->AddComponent<WorldText>();
  text->text = pointsText;
  text->fontSize = 1.1f;  // digits 0.8 of a block high
  text->bold = true;
  text->color = {1.0f, 0.9f, 0.15f, 1};
  text->outlineColor = {0.12f, 0.06f, 0.0f, 1};
  text->outlineWidth = 0.09f;
  text->alignment = TextAnchor::kMiddleCenter;
  text->sortingOrder = kOrdenPuntos;
  go->transform().SetLocalScale({0, 0, 0});
  go->SetActive(false);
  return go;
}

const FondosSo* Secuencia(std::string_view name) {
  const GameContent* content = Content::Get();
  return content ? content->Secuencia(std::string(name)) : nullptr;
}
}  // namespace

GameObject* BuildBloque(const FondosSo* particleFrames) {
  GameObject* go = GameObject::Create(std::string(template_names::kBloque));
  AddSprite(*go, "blocks/wood_box");
  go->AddComponent<Rigidbody2D>();
  // The triangle kind's outline (blocks/stone_triangle).
  go->AddComponent<PolygonCollider2D>()->points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}};
  go->AddComponent<CircleCollider2D>()->radius = 0.5f;
  go->AddComponent<BoxCollider2D>()->size = {1, 1};

  GameObject* debris = Child("Particulas", *go);
  auto* ps = debris->AddComponent<ParticleSystem>();
  ps->main.startLifetime = MinMaxCurve(0.5f, 0.9f);
  ps->main.startSpeed = MinMaxCurve(2.0f, 5.0f);
  ps->main.startSize = MinMaxCurve(0.2f, 0.35f);
  ps->main.startRotation = MinMaxCurve(0.0f, 360.0f);
  ps->main.gravityModifier = 1;
  ps->main.maxParticles = 16;
  ps->main.duration = 0.1f;
  ps->main.playOnAwake = true;  // bursts each time the debris object is activated
  ps->emission.burstCount = 12;
  ps->shape.radius = 0.3f;
  ps->endAlpha = 0;
  ps->sortingOrder = kOrdenEscombros;
  debris->SetActive(false);

  GameObject* label = TextoFlotante(*go, "100");
  auto* bloques = go->AddComponent<Bloques>();
  bloques->particula = ps;
  bloques->textoFlotantes = label;
  bloques->spritesDeParticulas = particleFrames;
  return go;
}

GameObject* BuildEnemigo() {
  GameObject* go = GameObject::Create(std::string(template_names::kEnemigo));
  AddSprite(*go, "enemies/medium");
  go->AddComponent<Rigidbody2D>();
  go->AddComponent<CircleCollider2D>()->radius = 0.5f;
  go->AddComponent<BoxCollider2D>()->size = {1, 1};
  GameObject* label = TextoFlotante(*go, "5000");
  go->AddComponent<Enemy>()->textoFlotantes = label;
  return go;
}

GameObject* BuildTanque(const FondosSo* blastFrames) {
  GameObject* go = GameObject::Create(std::string(template_names::kTanque));
  AddSprite(*go, "tank/tank");
  go->AddComponent<Rigidbody2D>();
  go->AddComponent<BoxCollider2D>()->size = {0.9f, 1.2f};
  // A child, so the zone's world radius grows with both the tank's and its own scale.
  GameObject* zoneObject = Child("ExplosionTanque", *go);
  zoneObject->SetTag("ExplosionTanque");
  auto* blastCircle = zoneObject->AddComponent<CircleCollider2D>();
  blastCircle->isTrigger = true;
  blastCircle->radius = 0.2f;
  zoneObject->SetActive(false);
  auto* tankComponent = go->AddComponent<TanqueExplosivo>();
  tankComponent->collider2d = blastCircle;
  tankComponent->spritesAnim = blastFrames;
  go->transform().SetLocalScale({1.2f, 1.2f, 1});
  return go;
}

GameObject* BuildObjecto() {
  GameObject* go = GameObject::Create(std::string(template_names::kObjecto));
  AddSprite(*go, "decor/crate");
  go->AddComponent<BoxCollider2D>()->size = {1, 1};
  go->AddComponent<EdgeCollider2D>()->points = {{-0.5f, 0.5f}, {0.5f, 0.5f}};
  return go;
}

void RegisterPieceTemplates() {
  TemplateRegistry::Register({std::string(template_names::kBloque), [] {
                                return BuildBloque(Secuencia(sequence_names::kParticulasBloques));
                              }});
  TemplateRegistry::Register(
      {std::string(template_names::kEnemigo), [] { return BuildEnemigo(); }});
  TemplateRegistry::Register({std::string(template_names::kTanque), [] {
                                return BuildTanque(Secuencia(sequence_names::kExplosionTanque));
                              }});
  TemplateRegistry::Register(
      {std::string(template_names::kObjecto), [] { return BuildObjecto(); }});
}
