// Sandbox test balls: made at once, released by a timed sequence.
#include "scenes/sandbox.h"

#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/timing/timed_sequence.h"

namespace {
// The character sprite is 2 x 2 units; scaled to the ball's diameter.
constexpr float kEscala = kBolaPruebaRadio;

Sequence Soltar(GameObject* bola, float seconds, Vector2 position, Vector2 velocity) {
  co_await Wait(seconds);
  bola->transform().SetPosition({position.x, position.y, 0});
  bola->SetActive(true);
  bola->GetComponent<Rigidbody2D>()->SetVelocity(velocity);
}
}  // namespace

GameObject* ScheduleDrop(float seconds, Vector2 position, Vector2 velocity) {
  GameObject* bola = GameObject::Create("Bola de prueba");
  bola->transform().SetPosition({position.x, position.y, 0});
  bola->transform().SetLocalScale({kEscala, kEscala, 1});
  auto* sr = bola->AddComponent<SpriteRenderer>();
  sr->sprite = Sprites::Get("characters/kind0_rest");
  sr->sortingOrder = 10;
  auto* rb = bola->AddComponent<Rigidbody2D>();
  rb->SetMass(kBolaPruebaMasa);
  // Local radius 1 at scale 0.5: 0.5 world units.
  bola->AddComponent<CircleCollider2D>()->radius = kBolaPruebaRadio / kEscala;
  bola->SetActive(false);
  // Owned by the ball: it goes when the scene does.
  TimedSequences::Start(bola->handle(), Soltar(bola, seconds, position, velocity));
  return bola;
}
