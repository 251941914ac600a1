// Effect-pool templates. Looks, masses and tags are authored here: the fragment is a blast
// ("ExplosionTanque") once it explodes; the ability-3 and ability-4 objects are tagged
// "Pelota2" so tanks react to them.
#include "scenes/effect_templates.h"

#include <string>

#include "content/game_content.h"
#include "content/sequence_names.h"
#include "content/template_names.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "slingshot/explosion_habilidad2.h"

namespace {
constexpr int kOrdenEfectos = 14;  // above the pieces and characters

SpriteRenderer* AddSprite(GameObject* go, const Sprite* sprite) {
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = sprite;
  sr->sortingOrder = kOrdenEfectos;
  return sr;
}

// The fragment's frames from the installed content.
const FondosSo* SecuenciaFragmento() {
  const GameContent* content = Content::Get();
  return content ? content->Secuencia(std::string(sequence_names::kExplosionFragmento)) : nullptr;
}

// Ability-3 and ability-4 objects: small solid copies of the character, pushed by the pool.
GameObject* BuildProyectil(std::string_view name, const char* sprite) {
  GameObject* go = GameObject::Create(std::string(name));
  go->SetTag("Pelota2");
  go->transform().SetLocalScale({0.35f, 0.35f, 1});
  AddSprite(go, Sprites::Get(sprite));
  go->AddComponent<Rigidbody2D>()->SetMass(1);
  go->AddComponent<CircleCollider2D>()->radius = 1.0f;  // the sprite is 2 x 2 units
  return go;
}
}  // namespace

GameObject* BuildParticulas() {
  GameObject* go = GameObject::Create(std::string(template_names::kParticulas));
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;  // RafagaParticulas plays it once it has been placed
  ps->main.startLifetime = MinMaxCurve(0.4f, 0.9f);
  ps->main.startSpeed = MinMaxCurve(1.5f, 4.0f);
  ps->main.gravityModifier = 0.3f;
  ps->main.maxParticles = 16;
  ps->main.duration = 0.1f;
  ps->emission.burstCount = 14;
  ps->sortingOrder = kOrdenEfectos;
  go->AddComponent<RafagaParticulas>();
  return go;
}

GameObject* BuildFragmento(const FondosSo* secuencia) {
  GameObject* go = GameObject::Create(std::string(template_names::kHabilidad2));
  go->SetTag("ExplosionTanque");
  go->transform().SetLocalScale({1.5f, 1.5f, 1});
  AddSprite(go, secuencia ? secuencia->spriteDefault : Sprites::Get("fragment/fragment"));
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetMass(2);
  go->AddComponent<CircleCollider2D>()->radius = 0.3f;
  go->AddComponent<ExplosionHabilidad2>()->explosion = secuencia;
  return go;
}

GameObject* BuildHabilidad3() {
  return BuildProyectil(template_names::kHabilidad3, "characters/kind3_flight");
}

GameObject* BuildHabilidad4() {
  return BuildProyectil(template_names::kHabilidad4, "characters/kind4_flight");
}

GameObject* BuildTrayectoria() {
  GameObject* go = GameObject::Create(std::string(template_names::kTrayectoria));
  AddSprite(go, Sprites::Get("slingshot/dot"));
  return go;
}

// --- RafagaParticulas ----------------------------------------------------------------------

void RafagaParticulas::Awake() {
  particulas_ = gameObject().GetComponent<ParticleSystem>();
}

void RafagaParticulas::OnEnable() {
  pendiente_ = true;
}

void RafagaParticulas::LateUpdate() {
  if (!particulas_) return;
  // A burst handed out again while still playing has been moved: it plays at its new place.
  if (pendiente_ || !(transform().position() == lugar_)) {
    pendiente_ = false;
    lugar_ = transform().position();
    particulas_->Play();
    return;
  }
  if (!particulas_->isPlaying()) gameObject().SetActive(false);
}

void RegisterEffectTemplates() {
  TemplateRegistry::Register({std::string(template_names::kParticulas), BuildParticulas});
  TemplateRegistry::Register({std::string(template_names::kHabilidad2),
                              [] { return BuildFragmento(SecuenciaFragmento()); }});
  TemplateRegistry::Register({std::string(template_names::kHabilidad3), BuildHabilidad3});
  TemplateRegistry::Register({std::string(template_names::kHabilidad4), BuildHabilidad4});
  TemplateRegistry::Register({std::string(template_names::kTrayectoria), BuildTrayectoria});
}
