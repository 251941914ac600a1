// Play aids and power-up effects in the world: the marks of the last-shot trace, the hand of
// the first-shot hint and the bomb that power-up 4 drops.
#include <cmath>

#include "tools/asset_gen/art.h"

namespace asset_gen {

namespace {

constexpr float kPi = 3.14159265f;

// A small white seed with a soft dark rim: reads on sky, terrain and water alike, and is
// plainly not the trajectory preview's bigger dot.
Image TraceMark() {
  Canvas c(28, 28);
  c.Fill(Circle(14, 14, 13), Color{0.17f, 0.11f, 0.2f, 0.45f});
  c.Fill(Circle(14, 14, 9), Color{1, 1, 1, 0.92f});
  return c.Resolve();
}

// Where the ability fired: a four-point spark in a ring.
Image TraceAbility() {
  Canvas c(84, 84);
  c.Fill(Arc(42, 42, 33, 10, 0, 2 * kPi), Color{0.17f, 0.11f, 0.2f, 0.5f});
  c.Fill(Arc(42, 42, 33, 6, 0, 2 * kPi), Color{1, 1, 1, 0.95f});
  Shape spark = Star(42, 42, 25, 8, 4, -kPi / 2);
  c.Fill(Grow(spark, 4), Ink());
  c.Fill(spark, Hex(0xfff27a));
  return c.Resolve();
}

// A pointing hand, its fingertip 16 px below the top middle of the picture.
Image HintHand() {
  Canvas c(120, 150);
  const Color skin = Hex(0xffd9b0);
  Shape finger = Capsule({60, 16}, {60, 78}, 24);
  Shape palm = RoundRect(30, 62, 100, 132, 26);
  Shape knuckles = Union(Circle(79, 72, 12), Circle(94, 80, 11));
  Shape thumb = Capsule({34, 96}, {14, 70}, 20);
  Shape cuff = RoundRect(34, 124, 98, 148, 8);
  Shape hand = Union(Union(finger, palm), Union(knuckles, thumb));
  c.Fill(Grow(Union(hand, cuff), 5), Ink());
  c.Fill(cuff, Hex(0x3db5e6));
  CelFlat(c, hand, skin);
  c.Fill(Capsule({54, 26}, {54, 44}, 5), Color{1, 1, 1, 0.55f});  // nail shine
  for (float x : {74.0f, 90.0f}) c.Fill(Capsule({x, 84}, {x, 100}, 2.5f), Shade(skin, -0.3f));
  return c.Resolve();
}

// The bomb power-up 4 drops: round, nose down, fins up.
Image Bomb() {
  Canvas c(100, 120);
  Shape body = Circle(50, 70, 40);
  Shape fins = Polygon({{34, 30}, {66, 30}, {78, 6}, {22, 6}});
  CelBody(c, fins, Hex(0x7d8794), 4);
  CelBody(c, body, Hex(0x3a3f4a), 5);
  c.Fill(Circle(36, 56, 9), Color{1, 1, 1, 0.35f});
  Shape band = Intersect(RoundRect(0, 66, 100, 78, 0), body);
  c.Fill(Grow(band, 1.5f), Ink());
  c.Fill(band, Hex(0xffd23f));
  return c.Resolve();
}

}  // namespace

void DrawPlayAids(Catalog& cat) {
  cat.Sprite("slingshot/trace_mark", TraceMark(), "mark of the last shot's flight, 0.28 across");
  cat.Sprite("slingshot/trace_ability", TraceAbility(),
             "mark where the last shot's ability fired, 0.84 across");
  SpriteMeta widget;
  widget.widget = true;
  cat.Sprite("ui/hint_hand", HintHand(),
             "first-shot hint: the hand that taps and drags, fingertip 16 px below its top middle",
             widget);
  cat.Sprite("powerups/bomb", Bomb(), "bomb of power-up 4 (spriteDefault of explosion_bomba)");
}

}  // namespace asset_gen
