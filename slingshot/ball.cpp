// Ball: state and references of a character object.
#include "slingshot/ball.h"

#include "platform/button.h"
#include "platform/field_writer.h"
#include "platform/game_object.h"
#include "platform/particle_system.h"
#include "platform/rigidbody2d.h"
#include "platform/sprite_renderer.h"
#include "platform/trail_renderer.h"

void Ball::Awake() {
  rb = gameObject().GetComponent<Rigidbody2D>();
  trailRenderer = gameObject().GetComponent<TrailRenderer>();
  spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
}

void Ball::Update() {
  ballPos = transform().position().xy();
}

void Ball::LimpiarParticulas() {
  for (ParticleSystem* p : {particulaHabilidad2, particulasRastreo, particulasPlumas}) {
    if (!p) continue;
    p->gameObject().SetActive(false);
    p->Clear();
  }
}

void Ball::DescribeFields(FieldWriter& out) const {
  out.Float("radio", radio);
  out.Float("force", force);
  out.Vec2("direction", direction);
  out.Vec2("ballPos", ballPos);
  out.Vec2("anchorPos", anchorPos);
  out.Bool("isPickable", isPickable);
  out.Bool("activableHabilidad", activableHabilidad);
  out.Ref("cuero", cuero);
  out.Ref("particulasRastreo", particulasRastreo);
  out.Ref("particulaHabilidad2", particulaHabilidad2);
  out.Ref("particulasPlumas", particulasPlumas);
  out.Int("tipoDeHabilidad", tipoDeHabilidad);
  out.Ref("botonHabilidad", botonHabilidad);
  out.Int("personaje", personaje);
}
