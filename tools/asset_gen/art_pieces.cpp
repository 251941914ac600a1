// Level pieces: blocks and their debris, clockwork-gremlin enemies, decor, terrain
// textures, the explosive tank, the ability objects' frames and the slingshot.
#include <cmath>
#include <string>
#include <vector>

#include "tools/asset_gen/art.h"

namespace asset_gen {

namespace {

// Draws the level pieces and registers them through DrawPieces. Each drawing function paints its
// shapes from back to front on a canvas of its own and returns the resolved image. Wear and
// texture come from Rng objects with fixed seeds, so pictures repeat from run to run, but adding
// or reordering a random draw changes what follows it. Blocks take a flag for their damaged look,
// which chips the silhouette before it is inked and adds cracks or dents at the end.
constexpr float kPi = 3.14159265f;
// Ink thickness, and also the inset of most block shapes: a box from 4 to 96 grown by 4 fills the
// 100-pixel canvas exactly.
constexpr float kLine = 4.0f;

// Dark crack lines running from the shape's edge toward its middle, clipped to it.
void Cracks(Canvas& c, const Shape& clip, unsigned seed, int count) {
  Rng rng(seed);
  Box b = clip.box;
  float cx = (b.x0 + b.x1) * 0.5f, cy = (b.y0 + b.y1) * 0.5f;
  for (int i = 0; i < count; ++i) {
    float a = rng.Range(0, 2 * kPi);
    float rx = (b.x1 - b.x0) * 0.5f, ry = (b.y1 - b.y0) * 0.5f;
    Vec p{cx + std::cos(a) * rx, cy + std::sin(a) * ry};
    for (int s = 0; s < 4; ++s) {
      Vec q{p.x + (cx - p.x) * 0.35f + rng.Range(-8, 8),
            p.y + (cy - p.y) * 0.35f + rng.Range(-8, 8)};
      c.Fill(Intersect(Capsule(p, q, 3.2f - static_cast<float>(s) * 0.5f), clip), Ink());
      if (s == 1) {
        Vec r{q.x + rng.Range(-12, 12), q.y + rng.Range(-12, 12)};
        c.Fill(Intersect(Capsule(q, r, 2.0f), clip), Ink());
      }
      p = q;
    }
  }
}

// Small notches bitten out of a damaged shape.
Shape Chipped(const Shape& s, unsigned seed, int count) {
  // Notches fall near the corners of the box. They are placed from the box of the untouched shape
  // `s`, so earlier cuts don't move later ones.
  Rng rng(seed);
  Shape out = s;
  for (int i = 0; i < count; ++i) {
    float x = rng.Next() % 2 ? s.box.x0 + rng.Range(4, 14) : s.box.x1 - rng.Range(4, 14);
    float y = rng.Next() % 2 ? s.box.y0 + rng.Range(2, 8) : s.box.y1 - rng.Range(2, 8);
    out = Subtract(out, Circle(x, y, rng.Range(4, 7)));
  }
  return out;
}

// --- Blocks -------------------------------------------------------------------------------

enum class Material { kWood, kStone, kGlass, kIce, kMetal, kRubber };

Color WoodColor() {
  return Hex(0xe3a85b);
}
Color StoneColor() {
  return Hex(0xa3abb8);
}
Color GlassColor() {
  return Hex(0xbfeaff, 0.6f);
}
Color GlassEdge() {
  return Hex(0x2b4a66);
}
Color IceColor() {
  return Hex(0xc9f3ff);
}
Color IceEdge() {
  return Hex(0x24506b);
}
// Blue-grey riveted steel: the blast-proof kinds.
Color MetalColor() {
  return Hex(0x7f93ad);
}
// Hot-pink rubber: the kind that throws back what hits it.
Color RubberColor() {
  return Hex(0xe8468c);
}

void WoodGrain(Canvas& c, const Shape& clip, Box b, unsigned seed, bool horizontal) {
  Rng rng(seed);
  Color grain = Shade(WoodColor(), -0.3f);
  int lines = horizontal ? 3 : 4;
  for (int i = 0; i < lines; ++i) {
    if (horizontal) {
      float y = b.y0 + (b.y1 - b.y0) * static_cast<float>(i + 1) / static_cast<float>(lines + 1) +
                rng.Range(-2, 2);
      float x0 = b.x0 + rng.Range(8, 40), x1 = b.x1 - rng.Range(8, 40);
      c.Fill(Intersect(Capsule({x0, y}, {x1, y + rng.Range(-2, 2)}, 2.2f), clip), grain);
    } else {
      float x = b.x0 + (b.x1 - b.x0) * static_cast<float>(i + 1) / static_cast<float>(lines + 1) +
                rng.Range(-2, 2);
      c.Fill(Intersect(Capsule({x, b.y0 + rng.Range(6, 20)}, {x, b.y1 - rng.Range(6, 20)}, 2.2f),
                       clip),
             grain);
    }
  }
}

void Nail(Canvas& c, float x, float y) {
  c.Fill(Circle(x, y, 3.2f), Ink());
  c.Fill(Circle(x, y, 2), Hex(0xd9dde6));
}

// A block sprite's body, w x h pixels: a rounded rectangle inside its outline, with `chips`
// notches bitten out (from `chipSeed`) when damaged.
Shape BlockBody(float w, float h, float radius, bool damaged, unsigned chipSeed, int chips) {
  Shape s = RoundRect(kLine, kLine, w - kLine, h - kLine, radius);
  if (damaged) s = Chipped(s, chipSeed, chips);
  return s;
}

// A body filled flat after its outline of kLine.
void OutlinedFlat(Canvas& c, const Shape& body, Color line, Color fill) {
  c.Fill(Grow(body, kLine), line);
  c.Fill(body, fill);
}

// The mortar under a stone block's cut stones.
void StoneMortar(Canvas& c, const Shape& body) {
  OutlinedFlat(c, body, Ink(), Shade(StoneColor(), -0.35f));
}

// A glass block's frosted frame and its clear pane.
void GlassFrame(Canvas& c, const Shape& body, const Shape& pane) {
  OutlinedFlat(c, body, GlassEdge(), Hex(0xdff6ff, 0.85f));
  c.Fill(Grow(pane, 2), Hex(0x5aa7cf));
  c.Fill(pane, GlassColor());
}

Image WoodBox(bool damaged) {
  Canvas c(100, 100);
  const Shape outer = BlockBody(100, 100, 7, damaged, 11, 3);
  OutlinedFlat(c, outer, Ink(), Shade(WoodColor(), -0.12f));
  Shape panel = RoundRect(17, 17, 83, 83, 3);
  c.Fill(Grow(panel, 2.5f), Ink());
  CelFlat(c, panel, WoodColor());
  WoodGrain(c, panel, panel.box, 5, true);
  c.Fill(Grow(Intersect(Capsule({20, 80}, {80, 20}, 12), panel), 2.5f), Ink());
  c.Fill(Intersect(Capsule({20, 80}, {80, 20}, 12), panel), Shade(WoodColor(), -0.08f));
  for (float x : {10.5f, 89.5f})
    for (float y : {10.5f, 89.5f}) Nail(c, x, y);
  if (damaged) Cracks(c, outer, 21, 3);
  return c.Resolve();
}

Image WoodPlank(bool damaged) {
  Canvas c(400, 50);
  const Shape s = BlockBody(400, 50, 8, damaged, 12, 4);
  CelBody(c, s, WoodColor(), kLine);
  WoodGrain(c, s, s.box, 6, true);
  for (float x : {16.0f, 384.0f}) {
    Nail(c, x, 16);
    Nail(c, x, 34);
  }
  if (damaged) {
    Cracks(c, s, 22, 2);
    Rng rng(23);
    for (int i = 0; i < 3; ++i) {
      float x = rng.Range(80, 320);
      c.Fill(Intersect(Capsule({x, kLine}, {x + rng.Range(-10, 10), 30}, 3), s), Ink());
    }
  }
  return c.Resolve();
}

Image StoneBox(bool damaged) {
  Canvas c(100, 100);
  const Shape outer = BlockBody(100, 100, 10, damaged, 13, 4);
  StoneMortar(c, outer);
  // Two courses of cut stones in a running bond.
  const float rows[3][2] = {{8, 36}, {36, 64}, {64, 92}};
  for (int r = 0; r < 3; ++r) {
    float off = (r % 2) ? -20 : 0;
    for (float x = 8 + off; x < 92; x += 42) {
      float x0 = std::max(8.0f, x), x1 = std::min(92.0f, x + 40);
      if (x1 - x0 < 8) continue;
      Shape st = Intersect(RoundRect(x0 + 1.5f, rows[r][0] + 1.5f, x1 - 1.5f, rows[r][1] - 1.5f, 5),
                           outer);
      CelFlat(c, st, Shade(StoneColor(), (r + static_cast<int>(x)) % 3 == 0 ? 0.08f : 0.0f));
    }
  }
  if (damaged) Cracks(c, outer, 24, 3);
  return c.Resolve();
}

Image GlassBox(bool damaged) {
  Canvas c(100, 100);
  const Shape outer = BlockBody(100, 100, 6, damaged, 14, 3);
  const Shape pane = RoundRect(13, 13, 87, 87, 4);
  GlassFrame(c, outer, pane);
  c.Fill(Intersect(Capsule({22, 60}, {60, 22}, 9), pane), Color{1, 1, 1, 0.6f});
  c.Fill(Intersect(Capsule({40, 78}, {78, 40}, 5), pane), Color{1, 1, 1, 0.5f});
  if (damaged) {
    Rng rng(25);
    for (int i = 0; i < 7; ++i) {
      float a = static_cast<float>(i * 2) * kPi / 7 + rng.Range(0, 0.4f);
      c.Fill(
          Intersect(Capsule({56, 44}, {56 + std::cos(a) * 60, 44 + std::sin(a) * 60}, 2.2f), outer),
          GlassEdge());
    }
    c.Fill(Intersect(Arc(56, 44, 14, 2, 0, 2 * kPi - 0.01f), pane), GlassEdge());
  }
  return c.Resolve();
}

Image IceBall(bool damaged) {
  Canvas c(100, 100);
  Shape ball = Circle(50, 50, 50 - kLine);
  if (damaged) ball = Subtract(ball, Circle(86, 72, 10));
  OutlinedFlat(c, ball, IceEdge(), IceColor());
  // Facets give the ball a cut-crystal read without texture noise.
  c.Fill(Intersect(Polygon({{50, 50}, {10, 30}, {30, 6}, {62, 8}}), ball), Hex(0xe8fbff));
  c.Fill(Intersect(Polygon({{50, 50}, {92, 44}, {80, 88}}), ball), Hex(0x9edff5));
  c.Fill(Intersect(Polygon({{50, 50}, {80, 88}, {30, 94}, {12, 70}}), ball), Hex(0xb3ebfb));
  c.Fill(Ellipse(32, 26, 10, 6), Color{1, 1, 1, 0.85f});
  if (damaged) Cracks(c, ball, 26, 3);
  return c.Resolve();
}

Image StoneTriangle(bool damaged) {
  Canvas c(100, 100);
  // Right angle at the bottom left: local (-0.5,-0.5), (0.5,-0.5), (-0.5,0.5) with y up.
  float in = kLine;
  Shape tri = Grow(
      Polygon({{in + 3, in + 3 + 7}, {in + 3, 100 - in - 3}, {100 - in - 3 - 7, 100 - in - 3}}), 3);
  if (damaged) tri = Chipped(tri, 15, 2);
  StoneMortar(c, tri);
  Shape a = Intersect(Polygon({{8, 56}, {8, 92}, {44, 92}, {44, 56}}), Grow(tri, -2));
  Shape b = Intersect(Polygon({{48, 60}, {48, 92}, {92, 92}}), Grow(tri, -2));
  Shape d = Intersect(Polygon({{8, 8}, {8, 52}, {44, 52}, {44, 44}}), Grow(tri, -2));
  CelFlat(c, Grow(Grow(a, -4), 2), StoneColor());
  CelFlat(c, Grow(Grow(b, -4), 2), Shade(StoneColor(), 0.08f));
  CelFlat(c, Grow(Grow(d, -4), 2), StoneColor());
  if (damaged) Cracks(c, tri, 27, 2);
  return c.Resolve();
}

// One course of cut stones along a slab.
Image StonePlank(bool damaged) {
  Canvas c(400, 50);
  const Shape outer = BlockBody(400, 50, 8, damaged, 16, 5);
  StoneMortar(c, outer);
  for (int i = 0; i < 6; ++i) {
    const float x0 = 8 + static_cast<float>(i) * 64.0f, x1 = std::min(392.0f, x0 + 62);
    Shape st = Intersect(RoundRect(x0 + 1.5f, 9.5f, x1 - 1.5f, 40.5f, 6), outer);
    CelFlat(c, st, Shade(StoneColor(), i % 3 == 1 ? 0.08f : 0.0f));
  }
  if (damaged) Cracks(c, outer, 28, 3);
  return c.Resolve();
}

Image GlassPlank(bool damaged) {
  Canvas c(400, 50);
  const Shape outer = BlockBody(400, 50, 6, damaged, 17, 4);
  const Shape pane = RoundRect(12, 12, 388, 38, 4);
  GlassFrame(c, outer, pane);
  for (float x : {60.0f, 180.0f, 300.0f})
    c.Fill(Intersect(Capsule({x, 34}, {x + 26, 16}, 5), pane), Color{1, 1, 1, 0.55f});
  if (damaged) {
    Rng rng(29);
    for (int i = 0; i < 5; ++i) {
      const float x = rng.Range(40, 360);
      c.Fill(Intersect(Capsule({x, 6}, {x + rng.Range(-30, 30), 44}, 2.2f), outer), GlassEdge());
    }
  }
  return c.Resolve();
}

// Layered like Nail, but the head is tinted from the metal colour, so it follows a change to
// MetalColor.
void Rivet(Canvas& c, float x, float y) {
  c.Fill(Circle(x, y, 4), Ink());
  c.Fill(Circle(x, y, 2.6f), Shade(MetalColor(), 0.35f));
}

// A steel plate crossed by two bands, riveted at the corners.
Image MetalBox(bool damaged) {
  Canvas c(100, 100);
  const Shape outer = BlockBody(100, 100, 6, damaged, 18, 3);
  CelBody(c, outer, MetalColor(), kLine);
  Shape plate = RoundRect(16, 16, 84, 84, 3);
  c.Fill(Grow(plate, 2.5f), Ink());
  CelFlat(c, plate, Shade(MetalColor(), -0.1f));
  for (Shape band : {Capsule({22, 22}, {78, 78}, 8), Capsule({22, 78}, {78, 22}, 8)}) {
    Shape b = Intersect(band, plate);
    c.Fill(Grow(b, 2), Ink());
    c.Fill(b, Shade(MetalColor(), 0.12f));
  }
  for (float x : {10.5f, 89.5f})
    for (float y : {10.5f, 89.5f}) Rivet(c, x, y);
  if (damaged) {
    c.Fill(Intersect(Ellipse(66, 36, 12, 8), outer), Shade(MetalColor(), -0.4f));
    Cracks(c, outer, 30, 2);
  }
  return c.Resolve();
}

// A steel girder: a flange top and bottom, rivets along the web.
Image MetalPlank(bool damaged) {
  Canvas c(400, 50);
  const Shape s = BlockBody(400, 50, 6, damaged, 19, 4);
  CelBody(c, s, MetalColor(), kLine);
  for (float y : {13.0f, 37.0f})
    c.Fill(Intersect(Capsule({8, y}, {392, y}, 2), s), Shade(MetalColor(), -0.3f));
  for (float x = 20; x < 390; x += 40) Rivet(c, x, 25);
  if (damaged) {
    c.Fill(Intersect(Ellipse(250, 18, 22, 9), s), Shade(MetalColor(), -0.4f));
    Cracks(c, s, 31, 2);
  }
  return c.Resolve();
}

// --- Hanging shelves ------------------------------------------------------------------------

// A shelf is a plank that physics never moves: drawn on two chains rising out of the top of
// the view, so that what stands on it hangs from something. Drawn at half the plank's detail
// (50 px per unit), as the chains make the picture tall.
constexpr float kShelfPixelsPerUnit = 50;
constexpr float kShelfChainUnits = 18;  // from the plank up: past the view's top from y = -2.5
constexpr int kShelfPlankPx = 25;       // the 4 x 0.5 plank at 50 px per unit

// The image at half its size, each pixel the average of four (weighted by their alpha).
Image Halve(const Image& img) {
  Image out;
  out.w = img.w / 2;
  out.h = img.h / 2;
  out.rgba.assign(static_cast<size_t>(out.w) * out.h * 4, 0);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const unsigned char* q =
              &img.rgba[(static_cast<size_t>(2 * y + dy) * img.w + (2 * x + dx)) * 4];
          const float a = q[3] / 255.0f;
          for (int ch = 0; ch < 3; ++ch) sum[ch] += q[ch] * a;
          sum[3] += a;
        }
      unsigned char* o = &out.rgba[(static_cast<size_t>(y) * out.w + x) * 4];
      for (int ch = 0; ch < 3; ++ch)
        o[ch] = static_cast<unsigned char>(sum[3] > 0 ? std::lround(sum[ch] / sum[3]) : 0);
      o[3] = static_cast<unsigned char>(std::lround(sum[3] / 4 * 255));
    }
  return out;
}

Color ChainIron() {
  return Hex(0x8c96a3);
}

// One chain from the plank's top (y = bottom, image space) up to the picture's top: rings seen
// face on and edge on in turn, hung from a bolted plate.
void Chain(Canvas& c, float x, float bottom) {
  const float pitch = 11;
  for (int i = 0; bottom - 5 - static_cast<float>(i) * pitch > -pitch; ++i) {
    const float y = bottom - 6 - static_cast<float>(i) * pitch;
    if (i % 2 == 0) {
      Shape ring = Subtract(Ellipse(x, y, 4.2f, 7.2f), Ellipse(x, y, 1.8f, 4.6f));
      c.Fill(Grow(ring, 1.3f), Ink());
      c.Fill(ring, ChainIron());
    } else {
      Shape bar = RoundRect(x - 1.5f, y - 7, x + 1.5f, y + 7, 1.5f);
      c.Fill(Grow(bar, 1.3f), Ink());
      c.Fill(bar, Shade(ChainIron(), -0.2f));
    }
  }
  Shape plate = RoundRect(x - 7, bottom - 4, x + 7, bottom + 3, 2);
  c.Fill(Grow(plate, 1.3f), Ink());
  c.Fill(plate, Shade(ChainIron(), -0.1f));
  c.Fill(Circle(x, bottom - 0.5f, 1.6f), Shade(ChainIron(), 0.4f));
}

Image HangingPlank(Image (*plank)(bool), bool damaged) {
  const Image half = Halve(plank(damaged));
  const int w = half.w;
  const int h = kShelfPlankPx + static_cast<int>(kShelfChainUnits * kShelfPixelsPerUnit);
  Canvas c(w, h);
  const float top = static_cast<float>(h - kShelfPlankPx);
  c.Blit(half, 0, top);
  // The chains hold the plank a little in from its ends, where a box standing on it leaves
  // them in sight above it.
  for (float x : {static_cast<float>(w) * 0.09f, static_cast<float>(w) * 0.91f})
    Chain(c, x, top + 1);
  return c.Resolve();
}

Image Debris(Material m, int i) {
  Canvas c(32, 32);
  Rng rng(300 + static_cast<int>(m) * 10 + i);
  std::vector<Vec> pts;
  int n = m == Material::kWood
              ? 4
              : (m == Material::kStone || m == Material::kMetal || m == Material::kRubber ? 6 : 3);
  for (int k = 0; k < n; ++k) {
    float a = static_cast<float>(k * 2) * kPi / static_cast<float>(n) + rng.Range(-0.3f, 0.3f);
    float rx = m == Material::kWood ? 13.0f : rng.Range(8, 12);
    float ry = m == Material::kWood ? 5.0f : rng.Range(8, 12);
    pts.push_back({16 + std::cos(a) * rx, 16 + std::sin(a) * ry});
  }
  Shape s = Transform(Polygon(pts), 16, 16, 1, 1, rng.Range(0, kPi));
  switch (m) {
    case Material::kWood:
      CelBody(c, s, WoodColor(), 2);
      break;
    case Material::kStone:
      CelBody(c, s, StoneColor(), 2);
      break;
    case Material::kGlass:
      c.Fill(Grow(s, 2), GlassEdge());
      c.Fill(s, Hex(0xdff6ff, 0.8f));
      break;
    case Material::kIce:
      c.Fill(Grow(s, 2), IceEdge());
      CelFlat(c, s, IceColor());
      break;
    case Material::kMetal:
      CelBody(c, s, MetalColor(), 2);
      break;
    case Material::kRubber:
      CelBody(c, s, RubberColor(), 2);
      break;
  }
  return c.Resolve();
}

// --- The pieces of worlds 7 to 9 -----------------------------------------------------------

// World 7: a rubber block, a soft pad with thick rounded corners and ripples, squashed and
// torn when damaged.
Image RubberBox(bool damaged) {
  Canvas c(100, 100);
  const Shape outer = BlockBody(100, 100, 24, damaged, 41, 3);
  CelBody(c, outer, RubberColor(), kLine);
  // Ripples read as give: a soft material, not a hard one.
  for (float inset : {16.0f, 28.0f}) {
    Shape ring = Subtract(
        Intersect(RoundRect(inset, inset, 100 - inset, 100 - inset, 20 - inset * 0.4f), outer),
        RoundRect(inset + 4, inset + 4, 96 - inset, 96 - inset, 16 - inset * 0.4f));
    c.Fill(ring, Shade(RubberColor(), -0.28f));
  }
  c.Fill(Intersect(Capsule({24, 22}, {52, 16}, 5), outer), Color{1, 1, 1, 0.55f});
  c.Fill(Circle(70, 18, 3.5f), Color{1, 1, 1, 0.5f});
  if (damaged) Cracks(c, outer, 42, 3);
  return c.Resolve();
}

// Painted sky blue, unlike any wood, with the balloon on its face: a floating crate reads as one
// even where the crate above it hides its balloon.
Color CrateWood() {
  return Hex(0x8fd0e6);
}
Color BalloonColor() {
  return Hex(0xffb020);
}

// World 8: a slatted crate tied to a balloon above it; the balloon is only a picture, the crate
// the collider (pivot at the crate's centre). Damaged, the balloon sags.
constexpr int kFloatingCrateHeight = 230;
Image FloatingCrate(bool damaged) {
  const float top = static_cast<float>(kFloatingCrateHeight) - 100;  // the crate's top edge
  Canvas c(100, kFloatingCrateHeight);
  // The string, from the knot to the crate's lid.
  const float ry = damaged ? 30 : 40, by = damaged ? 62 : 50;
  const Vec knot{50, by + ry + 6};
  Shape string = Union(Capsule(knot, {44, (knot.y + top) * 0.5f}, 1.6f),
                       Capsule({44, (knot.y + top) * 0.5f}, {50, top + 6}, 1.6f));
  c.Fill(Grow(string, 1.2f), Ink());
  c.Fill(string, Hex(0xf4efe6));
  Shape balloon = Ellipse(50, by, damaged ? 28 : 34, ry);
  Shape tie = Polygon({{44, by + ry + 8}, {56, by + ry + 8}, {50, by + ry - 3}});
  CelBody(c, Union(balloon, tie), BalloonColor(), kLine);
  c.Fill(Ellipse(38, by - ry * 0.45f, 6, 10), Color{1, 1, 1, 0.65f});
  // The crate: three slats and two uprights.
  Shape box = RoundRect(kLine, top + kLine, 100 - kLine, kFloatingCrateHeight - kLine, 5);
  if (damaged) box = Chipped(box, 43, 3);
  CelBody(c, box, CrateWood(), kLine);
  for (float y : {top + 34, top + 66})
    c.Fill(Intersect(Capsule({6, y}, {94, y}, 2.4f), box), Shade(CrateWood(), -0.35f));
  for (float x : {20.0f, 80.0f})
    c.Fill(Intersect(Capsule({x, top + 8}, {x, top + 92}, 3.5f), box), Shade(CrateWood(), -0.18f));
  Shape emblem = Union(Ellipse(50, top + 44, 13, 16),
                       Polygon({{45, top + 63}, {55, top + 63}, {50, top + 57}}));
  c.Fill(Grow(emblem, 2.5f), Ink());
  c.Fill(emblem, BalloonColor());
  c.Fill(Ellipse(45, top + 38, 3, 5), Color{1, 1, 1, 0.6f});
  if (damaged) Cracks(c, box, 44, 2);
  return c.Resolve();
}

// World 9: a block of clear ice that slides: cut facets under a frosted top.
Image IceBox(bool damaged) {
  Canvas c(100, 100);
  const Shape outer = BlockBody(100, 100, 8, damaged, 45, 3);
  OutlinedFlat(c, outer, IceEdge(), Hex(0x9fdcf2));
  c.Fill(Intersect(Polygon({{4, 96}, {4, 40}, {46, 58}, {60, 96}}), outer), Hex(0x84cde8));
  c.Fill(Intersect(Polygon({{60, 96}, {46, 58}, {96, 44}, {96, 96}}), outer), Hex(0x6fbfdf));
  c.Fill(Intersect(Polygon({{4, 40}, {40, 20}, {96, 44}, {46, 58}}), outer), Hex(0xc4eefb));
  // Frost along the top, and one bright streak.
  Shape frost =
      Intersect(Union(RoundRect(0, 0, 100, 18, 0),
                      Union(Circle(20, 18, 7), Union(Circle(48, 19, 6), Circle(78, 18, 8)))),
                outer);
  c.Fill(frost, Hex(0xf4fbff));
  c.Fill(Intersect(Capsule({26, 46}, {44, 80}, 3.5f), outer), Color{1, 1, 1, 0.7f});
  if (damaged) Cracks(c, outer, 46, 3);
  return c.Resolve();
}

// --- Enemies: grumpy one-eyed clockwork gremlins -------------------------------------------

Color Steel() {
  return Hex(0x5f8f9c);
}
Color Brass() {
  return Hex(0xe8b84a);
}

// The body is a disc centred on the sprite's pivot, `radiusPx` to the outside of its outline,
// so the enemy's collider circle (or box) matches what the player sees; the wind-up key and
// the gear crown (or helmet) stick out of it and do not collide. The features are laid out for
// a body of radius 42 around (0, 0) and scaled to the disc.
Image Gremlin(float radiusPx, bool helmet, bool big) {
  const float line = kLine * std::max(1.0f, radiusPx / 46.0f * 0.9f);
  const float k = (radiusPx - line) / 42.0f;
  const int half = static_cast<int>(std::ceil((helmet ? 68.0f : 62.0f) * k + 2 * line)) + 1;
  Canvas c(2 * half, 2 * half);
  const float cx = static_cast<float>(half), cy = static_cast<float>(half);
  auto P = [&](float x, float y) { return Vec{cx + x * k, cy + y * k}; };
  auto L = [k](float v) { return v * k; };
  auto Disc = [&](float x, float y, float r) { return Circle(cx + x * k, cy + y * k, r * k); };
  auto Oval = [&](float x, float y, float rx, float ry) {
    return Ellipse(cx + x * k, cy + y * k, rx * k, ry * k);
  };
  auto Rect = [&](float x0, float y0, float x1, float y1, float r) {
    return RoundRect(cx + x0 * k, cy + y0 * k, cx + x1 * k, cy + y1 * k, r * k);
  };
  // Wind-up key on the right, behind the body.
  Shape key =
      Union(Capsule(P(34, 0), P(50, 0), L(7)), Union(Oval(50, -10, 5, 9), Oval(50, 10, 5, 9)));
  CelBody(c, key, Brass(), line * 0.8f);
  // Gear crown on top.
  if (!helmet) {
    Shape gear = Grow(Star(cx, cy - L(44), L(16), L(12), 8, 0), L(1));
    CelBody(c, Subtract(gear, Disc(0, -44, 5)), Brass(), line * 0.8f);
  }
  Shape body = Disc(0, 0, 42);
  CelBody(c, body, Steel(), line);
  // Rivet belt.
  c.Fill(Intersect(Rect(-50, 20, 50, 30, 0), body), Shade(Steel(), -0.25f));
  for (float x : {-29.0f, -14.0f, 1.0f, 16.0f, 30.0f}) {
    const Vec r = P(x, 25);
    if (body.dist(r.x, r.y) < -L(3)) c.Fill(Circle(r.x, r.y, L(2.2f)), Brass());
  }
  // One big glowing eye under a scowling brow.
  const Vec e = P(big ? -8 : -2, -6);
  const float ex = e.x, ey = e.y, er = L(big ? 13 : 15);
  c.Fill(Circle(ex, ey, er + line), Ink());
  c.Fill(Circle(ex, ey, er), Hex(0xfff8e6));
  c.Fill(Circle(ex + L(2), ey + L(2), er * 0.55f), Hex(0xff6a2b));
  c.Fill(Circle(ex + L(2), ey + L(2), er * 0.25f), Ink());
  c.Fill(Circle(ex - L(2), ey - L(3), er * 0.16f), Hex(0xffffff));
  c.Fill(Polygon({{ex - er - L(4), ey - er - L(2)},
                  {ex + er + L(4), ey - er * 0.35f},
                  {ex + er + L(4), ey - er * 0.35f - L(7)},
                  {ex - er - L(4), ey - er - L(10)}}),
         Ink());
  if (big) {
    // The large kind squints with a second, smaller eye.
    const Vec f = P(18, -4);
    const float fr = L(8);
    c.Fill(Circle(f.x, f.y, fr + line * 0.8f), Ink());
    c.Fill(Circle(f.x, f.y, fr), Hex(0xfff8e6));
    c.Fill(Circle(f.x + L(1), f.y + L(1), fr * 0.5f), Hex(0xff6a2b));
    c.Fill(Capsule({f.x - fr - L(2), f.y - fr + L(1)}, {f.x + fr + L(3), f.y - fr - L(4)}, L(4)),
           Ink());
  }
  // Jagged grumpy mouth.
  c.Fill(Rect(-14, 8, 14, 16, 3), Ink());
  for (int i = 0; i < 3; ++i) {
    const float x = -10 + static_cast<float>(i) * 8.0f;
    c.Fill(Polygon({P(x, 9), P(x + 6, 9), P(x + 3, 13)}), Hex(0xffffff));
  }
  if (helmet) {
    Shape dome = Intersect(Oval(0, -27, 40, 26), Rect(-60, -80, 60, -24, 0));
    Shape rim = Rect(-44, -29, 44, -20, 4);
    CelBody(c, Union(dome, rim), Hex(0xb9c1cc), line);
    c.Fill(Capsule(P(0, -53), P(0, -59), L(8) + 2 * line), Ink());
    c.Fill(Capsule(P(0, -53), P(0, -59), L(8)), Hex(0xe0543f));
    for (float x : {-24.0f, 0.0f, 24.0f}) c.Fill(Disc(x, -24.5f, 2.2f), Ink());
  }
  return c.Resolve();
}

// --- Decor ---------------------------------------------------------------------------------

Image Crate() {
  Canvas c(100, 100);
  Shape s = RoundRect(kLine, kLine, 100 - kLine, 100 - kLine, 5);
  CelBody(c, s, Hex(0x9a6a3e), kLine);
  for (float y : {30.0f, 50.0f, 70.0f})
    c.Fill(Intersect(Capsule({6, y}, {94, y}, 2.5f), s), Shade(Hex(0x9a6a3e), -0.35f));
  // Iron corner brackets set the crate apart from the building boxes.
  for (float x : {4.0f, 72.0f})
    for (float y : {4.0f, 72.0f}) {
      // Clipping to the crate gives the brackets its rounded corners; the nail then goes in the
      // middle of the 24-unit square.
      Shape br = Intersect(RoundRect(x, y, x + 24, y + 24, 4), s);
      c.Fill(Grow(br, 1.5f), Ink());
      c.Fill(br, Hex(0x7d8794));
      Nail(c, x + 12, y + 12);
    }
  return c.Resolve();
}

Image Barrel() {
  Canvas c(80, 100);
  // A tall ellipse cut at y 4 and 96 gives bulging sides with flat ends. With ink the barrel spans
  // x 2 to 78 on the 80-pixel canvas.
  Shape s = Intersect(Ellipse(40, 50, 38 - kLine, 60), RoundRect(0, kLine, 80, 100 - kLine, 0));
  s = Grow(Grow(s, -4), 4);
  CelBody(c, s, Hex(0x3fae9a), kLine);
  for (float y : {22.0f, 78.0f}) {
    // Hoops are full-width bars clipped to the barrel, so their ends follow the bulge.
    Shape hoop = Intersect(RoundRect(0, y - 5, 80, y + 5, 0), s);
    c.Fill(Grow(hoop, 1.5f), Ink());
    c.Fill(hoop, Hex(0xd9a441));
  }
  c.Fill(Intersect(Capsule({22, 34}, {22, 66}, 5), s), Color{1, 1, 1, 0.35f});
  return c.Resolve();
}

Image Sign() {
  Canvas c(100, 120);
  // The post comes first so that the board covers its upper end.
  CelBody(c, RoundRect(44, 40, 56, 116, 3), Hex(0x8a5a34), kLine);
  Shape board = Polygon({{8, 10}, {78, 10}, {94, 32}, {78, 54}, {8, 54}});
  board = Grow(Grow(board, -4), 4);
  CelBody(c, board, WoodColor(), kLine);
  // A friendly arrow toward the level, no text so it works in any language.
  c.Fill(
      Grow(Polygon({{22, 26}, {54, 26}, {54, 18}, {72, 32}, {54, 46}, {54, 38}, {22, 38}}), 1.5f),
      Ink());
  c.Fill(Polygon({{22, 26}, {54, 26}, {54, 18}, {72, 32}, {54, 46}, {54, 38}, {22, 38}}),
         Hex(0xfff3c4));
  return c.Resolve();
}

Image Rock() {
  Canvas c(120, 80);
  Shape s = Polygon({{8, 74}, {14, 40}, {36, 14}, {70, 8}, {100, 24}, {112, 56}, {110, 74}});
  s = Grow(Grow(s, -8), 8);
  CelBody(c, s, Hex(0x98a0ab), kLine);
  // The clip trims the two moss ellipses to the rock's silhouette, so they cling to its upper
  // edge.
  Shape moss = Intersect(Union(Ellipse(50, 12, 30, 10), Ellipse(80, 16, 20, 9)), s);
  c.Fill(moss, Hex(0x7fce5a));
  c.Fill(Intersect(Capsule({40, 40}, {56, 50}, 3), s), Shade(Hex(0x98a0ab), -0.3f));
  return c.Resolve();
}

// --- Terrain -------------------------------------------------------------------------------

struct TerrainPalette {
  // The name ends the sprite paths, such as terrain/fill_earth and terrain/edge_earth, so it must
  // be unique among the nine terrains.
  const char* name;
  Color fill, pebble, top, topDark;
};

const TerrainPalette kTerrains[3] = {
    {"earth", Hex(0x9b6a43), Hex(0xb98558), Hex(0x6cc84a), Hex(0x3f9a34)},
    {"sand", Hex(0xe2b873), Hex(0xf0cf92), Hex(0xf5dc9e), Hex(0xc99b55)},
    {"snow", Hex(0x8fa7c2), Hex(0xaec2d8), Hex(0xf4f9ff), Hex(0xbcd3ea)},
};

// Worlds 4 to 9 take their terrain from their own ground.
const char* const kWorldSoils[6] = {"jungle", "volcano", "city", "beach", "autumn", "moon"};

// `w` counts from 0 and must be 3..8, as it indexes kWorldSoils after subtracting 3: w = 3 is
// "jungle", w = 8 is "moon".
TerrainPalette WorldTerrain(int w) {
  const GroundColours g = WorldGround(w);
  return {kWorldSoils[w - 3], g.soil, g.pebble, g.top, g.topDark};
}

// Seamless fill: every pebble is also drawn shifted by the tile size so edges wrap.
Image TerrainFill(const TerrainPalette& p, unsigned seed) {
  const int n = 256;
  Canvas c(n, n);
  c.Clear(Solid(p.fill));
  Rng rng(seed);
  for (int i = 0; i < 26; ++i) {
    float x = rng.Range(0, n), y = rng.Range(0, n);
    float rx = rng.Range(6, 14), ry = rx * rng.Range(0.55f, 0.8f);
    Color col = Mix(p.pebble, p.fill, rng.Range(0, 0.4f));
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        Shape e = Ellipse(x + static_cast<float>(dx * n), y + static_cast<float>(dy * n), rx, ry);
        c.Fill(Offset(e, 0, 2), Shade(p.fill, -0.2f));
        c.Fill(e, col);
      }
  }
  return c.Resolve();
}

// Edge strip, tiling horizontally: a rounded lip over a shaded band.
Image TerrainEdge(const TerrainPalette& p, unsigned seed) {
  const int w = 256, h = 64;
  Canvas c(w, h);
  Rng rng(seed);
  c.Fill(RoundRect(-10, 14, w + 10.0f, 44, 0), Ink());
  c.Fill(RoundRect(-10, 18, w + 10.0f, 40, 0), p.top);
  c.Fill(RoundRect(-10, 32, w + 10.0f, 40, 0), p.topDark);
  // Tufts / drifts along the top, wrapped like the fill.
  for (int i = 0; i < 16; ++i) {
    float x = static_cast<float>(i * w) / 16.0f + rng.Range(-3, 3);
    float r = rng.Range(8, 12);
    for (int dx = -1; dx <= 1; ++dx) {
      c.Fill(Circle(x + static_cast<float>(dx * w), 18, r + 4), Ink());
    }
  }
  rng = Rng(seed);
  for (int i = 0; i < 16; ++i) {
    float x = static_cast<float>(i * w) / 16.0f + rng.Range(-3, 3);
    float r = rng.Range(8, 12);
    for (int dx = -1; dx <= 1; ++dx) {
      c.Fill(Circle(x + static_cast<float>(dx * w), 18, r), p.top);
    }
  }
  c.Fill(RoundRect(-10, 22, w + 10.0f, 32, 0), p.top);
  // Drips of shade into the soil below.
  for (int i = 0; i < 8; ++i) {
    float x = static_cast<float>(i * w) / 8.0f + 12;
    c.Fill(Ellipse(x, 40, 10, 5), p.topDark);
    c.Fill(Ellipse(x, 42, 10, 4), Ink());
    c.Fill(Ellipse(x, 40, 8, 3.5f), p.topDark);
  }
  return c.Resolve();
}

// --- Explosions ------------------------------------------------------------------------------

// A puffy ball: a circle ringed by bumps, so fire and smoke read as cartoon clouds.
Shape Puffy(float cx, float cy, float r, unsigned seed, int bumps) {
  Rng rng(seed);
  Shape s = Circle(cx, cy, r * 0.8f);
  for (int i = 0; i < bumps; ++i) {
    float a = static_cast<float>(i * 2) * kPi / static_cast<float>(bumps) + rng.Range(-0.2f, 0.2f);
    s = Union(s, Circle(cx + std::cos(a) * r * 0.72f, cy + std::sin(a) * r * 0.72f,
                        r * rng.Range(0.3f, 0.4f)));
  }
  return s;
}

// Frame i of n: growing fireball for the first ~60 %, then breaking grey smoke.
Image Fireball(int px, int i, int n, unsigned seed) {
  Canvas c(px, px);
  float t = static_cast<float>(i) / static_cast<float>(n - 1);
  float cx = static_cast<float>(px) * 0.5f, cy = static_cast<float>(px) * 0.5f,
        maxR = static_cast<float>(px) * 0.4f;
  int fireFrames = (n * 3 + 4) / 5;
  if (i < fireFrames) {
    float g = static_cast<float>(i + 1) / static_cast<float>(fireFrames);
    float r = maxR * (0.35f + 0.65f * g);
    Shape outer = Puffy(cx, cy, r, seed + i, 9);
    c.Fill(Grow(outer, static_cast<float>(px) * 0.025f), Hex(0x6b1f1a));
    c.Fill(outer, Hex(0xff6b2b));
    c.Fill(Puffy(cx - r * 0.05f, cy - r * 0.08f, r * 0.7f, seed + 50 + i, 8), Hex(0xffb63b));
    c.Fill(Puffy(cx - r * 0.1f, cy - r * 0.12f, r * 0.4f, seed + 90 + i, 7), Hex(0xfff2b0));
  } else {
    float g = (t * static_cast<float>(n - 1) - static_cast<float>(fireFrames) + 1) /
              static_cast<float>(n - fireFrames);
    float alpha = 1.0f - 0.75f * g;
    Rng rng(seed + 200 + i);
    for (int k = 0; k < 6; ++k) {
      float a = static_cast<float>(k * 2) * kPi / 6 + rng.Range(0, 0.5f);
      float d = maxR * (0.25f + 0.45f * g);
      float r = maxR * (0.42f - 0.18f * g);
      Shape puff = Puffy(cx + std::cos(a) * d,
                         cy + std::sin(a) * d - g * static_cast<float>(px) * 0.08f, r, seed + k, 7);
      c.Fill(Grow(puff, static_cast<float>(px) * 0.02f), Color{0.28f, 0.25f, 0.32f, alpha});
      c.Fill(puff, Color{0.72f, 0.7f, 0.76f, alpha});
      c.Fill(Offset(Grow(puff, -r * 0.35f), -r * 0.1f, -r * 0.15f),
             Color{0.86f, 0.85f, 0.9f, alpha});
    }
  }
  return c.Resolve();
}

// Ability-5 blast: a hot core and an expanding shock ring.
Image Blast(int i, int n) {
  Canvas c(100, 100);
  float g = static_cast<float>(i + 1) / static_cast<float>(n);
  float fade = i < n - 2 ? 1.0f : (i == n - 2 ? 0.7f : 0.4f);
  float ring = 18 + 30 * g;
  c.Fill(Arc(50, 50, ring, 8 - 4 * g, 0, 2 * kPi - 0.001f), Color{1, 0.93f, 0.6f, fade});
  Shape core = Puffy(50, 50, 16 + 20 * std::sin(g * kPi * 0.8f), 700 + i, 8);
  c.Fill(Grow(core, 3), Color{0.55f, 0.12f, 0.1f, fade});
  c.Fill(core, Color{1, 0.42f, 0.17f, fade});
  c.Fill(Grow(core, -8), Color{1, 0.8f, 0.3f, fade});
  Rng rng(800 + i);
  for (int k = 0; k < 8; ++k) {
    float a = static_cast<float>(k) * kPi / 4 + rng.Range(-0.2f, 0.2f);
    float d = ring + 2;
    c.Fill(Circle(50 + std::cos(a) * d, 50 + std::sin(a) * d, 3.5f - 2 * g),
           Color{1, 0.85f, 0.4f, fade});
  }
  return c.Resolve();
}

Image Tank() {
  Canvas c(100, 120);
  Shape body = RoundRect(10, 14, 90, 116, 16);
  // Drawn before the body, which covers the lower part of the cap.
  CelBody(c, RoundRect(34, 4, 66, 18, 4), Hex(0x7d8794), kLine);  // valve cap
  CelBody(c, body, Hex(0xe0463a), kLine);
  for (float y : {30.0f, 100.0f}) {
    Shape hoop = Intersect(RoundRect(0, y - 5, 100, y + 5, 0), body);
    c.Fill(Grow(hoop, 1.5f), Ink());
    c.Fill(hoop, Hex(0x7d8794));
  }
  // Hazard diamond with a spark glyph: reads as "explodes" without words.
  Shape diamond = Polygon({{50, 42}, {76, 65}, {50, 88}, {24, 65}});
  // The diamond, its ink and the spark come after the hoops, so they are never crossed by a band.
  c.Fill(Grow(diamond, 3), Ink());
  c.Fill(diamond, Hex(0xffd23f));
  c.Fill(Star(50, 65, 15, 6, 6, -kPi / 2), Ink());
  c.Fill(Circle(50, 65, 4), Hex(0xffd23f));
  return c.Resolve();
}

Image Fragment() {
  Canvas c(40, 40);
  Shape nut = Ellipse(20, 22, 15, 15);
  // These two colours repeat the body and accent of character kind 2; change them together to keep
  // the fragment matched to its character.
  CelBody(c, nut, Hex(0xa77be0), 3);
  Shape cap = Intersect(Ellipse(20, 15, 17, 10), RoundRect(0, 0, 40, 17, 0));
  CelBody(c, cap, Hex(0x6b4a2e), 3);
  return c.Resolve();
}

// --- Slingshot -------------------------------------------------------------------------------

Image Fork(float scale = 1.0f) {
  // Only the pixel size depends on `scale`; the shapes below stay in the 120 x 260 frame, because
  // the canvas gets the scale as well.
  Canvas c(static_cast<int>(std::lround(120 * scale)), static_cast<int>(std::lround(260 * scale)),
           4, scale);
  Color wood = Hex(0xa4683a);
  Shape trunk = Capsule({60, 246}, {60, 150}, 32);
  Shape left = Capsule({58, 158}, {22, 26}, 24);
  Shape right = Capsule({62, 158}, {98, 26}, 24);
  // Trunk and arms are joined before shading, so the fork has one outline and no ink where they
  // meet.
  Shape y = Union(trunk, Union(left, right));
  CelBody(c, y, wood, 5);
  c.Fill(Intersect(Capsule({66, 236}, {66, 176}, 3), trunk), Shade(wood, -0.3f));
  // Rubber wraps near the tips, where the band is tied.
  for (Vec tip : {Vec{26, 40}, Vec{94, 40}}) {
    // The wraps mark the band ties. Measured from the sprite's centre (60, 130) at 100 pixels per
    // unit, (26, 40) is (-0.34, 0.9), the point named in the catalog text, so the two must move
    // together.
    Shape wrap = Intersect(RoundRect(tip.x - 18, tip.y - 8, tip.x + 18, tip.y + 8, 3), y);
    c.Fill(Grow(wrap, 2), Ink());
    c.Fill(wrap, Hex(0x7a2e2a));
  }
  Shape grip = Intersect(RoundRect(30, 196, 90, 224, 0), trunk);
  c.Fill(Grow(grip, 2), Ink());
  c.Fill(grip, Hex(0x5b3a8a));
  return c.Resolve();
}

Image Band() {
  Canvas c(64, 16);
  // The stripes overrun both ends, so no vertical ink line appears where the texture repeats along
  // x.
  c.Fill(RoundRect(-4, 1, 68, 15, 0), Ink());
  c.Fill(RoundRect(-4, 3, 68, 13, 0), Hex(0x8e3a33));
  c.Fill(RoundRect(-4, 5, 68, 7.5f, 0), Hex(0xc45b4d));
  return c.Resolve();
}

Image Pouch() {
  Canvas c(48, 32);
  Shape s = RoundRect(4, 5, 44, 27, 10);
  CelBody(c, s, Hex(0x6e4526), 3);
  c.Fill(Capsule({12, 16}, {36, 16}, 2), Shade(Hex(0x6e4526), -0.35f));
  return c.Resolve();
}

// Big enough to read at any window size: a white disc in a dark ring, so it shows on sky,
// hills and ground alike.
// A white core in a wide ink rim: the rim reads on the palest sky, the core on the darkest.
Image Dot() {
  Canvas c(48, 48);
  c.Fill(Circle(24, 24, 23), Color{0.17f, 0.11f, 0.2f, 1});
  c.Fill(Circle(24, 24, 15), Hex(0xffffff));
  return c.Resolve();
}

}  // namespace

// Gives other source files access to Fork, which is local to this one.
Image DrawForkAtScale(float scale) {
  return Fork(scale);
}

void DrawPieces(Catalog& cat) {
  const struct {
    const char* name;
    Image (*draw)(bool);
    const char* what;
  } blocks[] = {
      {"wood_box", WoodBox, "block kind 0, wood box 1 x 1"},
      {"wood_plank", WoodPlank, "block kind 1, wood plank 4 x 0.5"},
      {"stone_box", StoneBox, "block kind 2, stone box 1 x 1"},
      {"glass_box", GlassBox, "block kind 3, glass box 1 x 1 (translucent)"},
      {"ice_ball", IceBall, "block kind 4, ice ball, diameter 1"},
      {"stone_triangle", StoneTriangle,
       "block kind 5, stone right triangle; vertices local (-0.5,-0.5), (0.5,-0.5), (-0.5,0.5)"},
      {"stone_plank", StonePlank, "block kind 6, stone slab 4 x 0.5"},
      {"glass_plank", GlassPlank, "block kind 7, glass pane 4 x 0.5 (translucent)"},
      {"metal_box", MetalBox, "block kind 8, riveted steel box 1 x 1, proof against blasts"},
      {"metal_plank", MetalPlank, "block kind 9, steel girder 4 x 0.5, proof against blasts"},
  };
  for (const auto& b : blocks) {
    cat.Sprite(std::string("blocks/") + b.name, b.draw(false), std::string(b.what) + ", intact");
    cat.Sprite(std::string("blocks/") + b.name + "_damaged", b.draw(true),
               std::string(b.what) + ", damaged");
  }
  const struct {
    const char* name;
    Image (*draw)(bool);
    const char* what;
  } shelves[] = {
      {"wood_shelf", WoodPlank, "block kind 10, wood plank 4 x 0.5 hanging on chains (a shelf)"},
      {"glass_shelf", GlassPlank, "block kind 11, glass pane 4 x 0.5 hanging on chains"},
      {"metal_shelf", MetalPlank, "block kind 12, steel girder 4 x 0.5 hanging on chains"},
  };
  SpriteMeta shelf;
  shelf.pixelsPerUnit = kShelfPixelsPerUnit;
  // The pivot at the plank's centre, its chains above it.
  shelf.pivotY = static_cast<float>(kShelfPlankPx) * 0.5f /
                 (static_cast<float>(kShelfPlankPx) + kShelfChainUnits * kShelfPixelsPerUnit);
  for (const auto& b : shelves) {
    cat.Sprite(std::string("blocks/") + b.name, HangingPlank(b.draw, false),
               std::string(b.what) + ", intact", shelf);
    cat.Sprite(std::string("blocks/") + b.name + "_damaged", HangingPlank(b.draw, true),
               std::string(b.what) + ", damaged", shelf);
  }
  SpriteMeta floating;
  floating.pivotY = 50.0f / static_cast<float>(kFloatingCrateHeight);  // the crate's centre
  for (bool damaged : {false, true}) {
    const std::string suffix = damaged ? "_damaged" : "";
    const std::string state = damaged ? ", damaged" : ", intact";
    cat.Sprite("blocks/rubber_box" + suffix, RubberBox(damaged),
               "block kind 13, rubber box 1 x 1 that throws back what hits it" + state);
    cat.Sprite("blocks/floating_crate" + suffix, FloatingCrate(damaged),
               "block kind 14, crate 1 x 1 on a balloon, rises when nothing holds it down" + state,
               floating);
    cat.Sprite("blocks/ice_box" + suffix, IceBox(damaged),
               "block kind 15, ice box 1 x 1 that slides" + state);
  }
  const char* materials[6] = {"wood", "stone", "glass", "ice", "metal", "rubber"};
  for (int m = 0; m < 6; ++m)
    for (int i = 0; i < 3; ++i)
      cat.Sprite(std::string("debris/") + materials[m] + "_" + std::to_string(i),
                 Debris(static_cast<Material>(m), i),
                 std::string(materials[m]) + " debris particle, frame " +
                     std::to_string(m * 3 + i) + " of the debris list");

  // Disc radii (world units) of the enemy kinds' bodies; enemies.json sizes their colliders
  // to match.
  cat.Sprite("enemies/small", Gremlin(34, false, false),
             "enemy kind 0, small clockwork gremlin, body disc radius 0.34");
  cat.Sprite("enemies/medium", Gremlin(46, false, false),
             "enemy kind 1, medium gremlin, body disc radius 0.46");
  cat.Sprite("enemies/large", Gremlin(59, false, true),
             "enemy kind 2, large two-eyed gremlin, body disc radius 0.59");
  cat.Sprite("enemies/helmet", Gremlin(46, true, false),
             "enemy kind 3, helmeted gremlin, body disc radius 0.46 (a 0.92 box collider)");

  cat.Sprite("decor/crate", Crate(), "decor kind 0, iron-cornered crate 1 x 1");
  cat.Sprite("decor/barrel", Barrel(), "decor kind 1, teal barrel 0.8 x 1");
  cat.Sprite("decor/sign", Sign(), "decor kind 2, arrow signpost 1 x 1.2");
  cat.Sprite("decor/rock", Rock(), "decor kind 3, mossy rock 1.2 x 0.8");

  SpriteMeta tile;
  tile.pixelsPerUnit = 64;
  for (int t = 0; t < 9; ++t) {
    const TerrainPalette p = t < 3 ? kTerrains[t] : WorldTerrain(t);
    cat.Sprite(std::string("terrain/fill_") + p.name, TerrainFill(p, 400 + t),
               "tileable terrain fill texture, 4 x 4 units per tile", tile);
    cat.Sprite(std::string("terrain/edge_") + p.name, TerrainEdge(p, 410 + t),
               "terrain top edge strip, tiles horizontally, 4 x 1 units", tile);
  }

  cat.Sprite("tank/tank", Tank(), "explosive tank, default look (spriteDefault), 1 x 1.2");
  for (int i = 0; i < 8; ++i)
    cat.Sprite("tank/explosion_" + std::to_string(i), Fireball(128, i, 8, 500),
               "tank explosion frame " + std::to_string(i) + " of 8 (fireball then smoke)");
  SpriteMeta fragment, fragmentBoom, blast;
  fragment.pixelsPerUnit = 64;
  fragmentBoom.pixelsPerUnit = 32;
  blast.pixelsPerUnit = 50;
  cat.Sprite("fragment/fragment", Fragment(),
             "ability-2 fragment, default look, 0.6 local across (radius-0.3 collider)", fragment);
  for (int i = 0; i < 6; ++i)
    cat.Sprite("fragment/explosion_" + std::to_string(i), Fireball(64, i, 6, 600),
               "ability-2 fragment explosion frame " + std::to_string(i) + " of 6, 2 local across",
               fragmentBoom);
  for (int i = 0; i < 8; ++i)
    cat.Sprite("blast/blast_" + std::to_string(i), Blast(i, 8),
               "ability-5 blast frame " + std::to_string(i) +
                   " of 8, drawn on the character, 2 local across",
               blast);

  cat.Sprite("slingshot/fork", Fork(),
             "slingshot fork 1.2 x 2.6; band ties at local (-0.34, 0.9) and (0.34, 0.9)");
  SpriteMeta band;
  band.pixelsPerUnit = 64;
  cat.Sprite("slingshot/band", Band(), "band texture strip for the line renderers, tiles along x",
             band);
  cat.Sprite("slingshot/pouch", Pouch(), "band pouch behind the character, 0.48 x 0.32");
  cat.Sprite("slingshot/dot", Dot(), "trajectory dot, 0.48 across");
}

}  // namespace asset_gen
