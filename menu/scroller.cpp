// Scroller: position from the scaled running time, wrapped into one tile.
#include "menu/scroller.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"

namespace {
// v wrapped into [0, length). The product is formed in double: the running time grows for
// the whole session and a float would lose the phase's fraction.
float Repeat(double v, double length) {
  if (!(length > 0)) return 0.0f;
  double r = v - std::floor(v / length) * length;
  if (r < 0 || r >= length) r = 0;
  return static_cast<float>(r);
}
}  // namespace

void Scroller::Start() {
  fondo1 = gameObject().GetComponent<SpriteRenderer>();
  const Vector3 p = transform().position();
  startPosition = {p.x, p.y};
}

void Scroller::Update() {
  const float offset = Repeat(Time::time * scrollSpeed, tileSize);
  transform().SetPosition({startPosition.x + offset, startPosition.y, 0});
  if (fondo2 && fondo1) fondo2->sprite = fondo1->sprite;
}

void Scroller::DescribeFields(FieldWriter& w) const {
  w.Float("scrollSpeed", scrollSpeed);
  w.Float("tileSize", tileSize);
  w.Ref("fondo2", fondo2);
}
