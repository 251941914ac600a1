// The six character kinds: round seed and pebble critters, one silhouette per kind,
// five looks each, plus their particle sprites and the four vanishing puffs.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/asset_gen/art.h"

namespace asset_gen {

namespace {

// Draws the character sprites, their particles and the vanishing puffs, and registers them in the
// catalog. DrawCharacter layers each picture from back to front: inked body, details of the kind,
// face, then extras for a hit. These parts share one 100-unit frame and one squash (sx, sy) about
// its centre, so they stay aligned in each look. The kKinds table supplies colours, path names and
// descriptions to the drawing code as well as to ArtNotes, so the colours in the notes follow the
// sprites.
constexpr float kPi = 3.14159265f;
constexpr int kSize = 100;  // 1 world unit at 100 px per unit
constexpr float kC = 50.0f;
// Ink thickness outside a body. Kind 0 at rest ends at y 94, so its ink ends at 98.5 of the 100
// units.
constexpr float kLine = 4.5f;

// A look picks the squash in DrawCharacter and the eyes and mouth in DrawFace; body and details
// differ between looks only through that squash.
enum class Look { kRest, kBlink, kLaunched, kFlight, kHit };

// The name becomes part of sprite paths, such as characters/kind0_rest, and `what` opens the
// catalog descriptions.
struct Kind {
  const char* name;
  Color body;
  Color accent;
  const char* what;
};

// The row index is the kind number that the switches below test, so rows can't be reordered
// without changing those cases too.
const Kind kKinds[6] = {
    {"kind0", Hex(0x5cc56b), Hex(0x2f8f45), "sprout seed, no ability"},
    {"kind1", Hex(0xffd23f), Hex(0xff8a1f), "comet seed, speed-up"},
    {"kind2", Hex(0xa77be0), Hex(0x6b4a2e), "acorn, fragment and dive"},
    {"kind3", Hex(0x49a6ff), Hex(0x2a6fd1), "berry trio, triple shot"},
    {"kind4", Hex(0xff6fb1), Hex(0xd13d86), "urchin, eight-way burst"},
    {"kind5", Hex(0xe4532f), Hex(0xffd35a), "ember pebble, blast"},
};

// Body silhouette of a kind, squashed by (sx, sy) about the centre.
Shape Body(int kind, float sx, float sy) {
  // Survives only for a kind outside 0..5, since each case below replaces it.
  Shape s = Circle(kC, kC, 38);
  switch (kind) {
    case 0:
      // Set 9 below the centre, so the body's top is at y 24 and the sprout has room above it.
      s = Ellipse(kC, kC + 9, 37, 35);
      break;
    case 1:
      // The round part shifts 6 to the right to make room for a notched tail whose tips reach x 6.
      // As one union, body and tail get a single outline with no ink between them.
      s = Union(Ellipse(kC + 6, kC, 34, 32), Polygon({{kC - 8, kC - 30},
                                                      {kC - 44, kC - 4},
                                                      {kC - 30, kC + 4},
                                                      {kC - 44, kC + 12},
                                                      {kC - 8, kC + 30}}));
      break;
    case 2:
      s = Ellipse(kC, kC + 10, 32, 33);
      break;
    case 3:
      s = Union(Union(Circle(kC - 17, kC + 12, 23), Circle(kC + 17, kC + 12, 23)),
                Circle(kC, kC - 12, 25));
      break;
    case 4:
      // Growing the star by 3 takes its spikes to 43 from the centre; at rest the ink then ends at
      // 47.5 of the 50 available.
      s = Grow(Star(kC, kC, 40, 30, 9, -kPi / 2), 3);
      break;
    case 5:
      s = RoundRect(kC - 38, kC - 34, kC + 38, kC + 38, 24);
      break;
  }
  // The squash comes before CelBody adds the ink, so kLine itself is not scaled with the body.
  return Transform(s, kC, kC, sx, sy, 0);
}

// Where the face sits on each body.
Vec FaceCentre(int kind) {
  // These are positions on the unsquashed body; DrawFace applies the squash itself. Kind 1 looks
  // away from its tail, and the face of kind 3 sits on the upper berry. Kinds 4 and 5 share the
  // default.
  switch (kind) {
    case 1:
      return {kC + 10, kC - 2};
    case 0:
      return {kC + 2, kC + 8};
    case 2:
      return {kC + 2, kC + 14};
    case 3:
      return {kC + 2, kC - 8};
    default:
      return {kC + 2, kC + 2};
  }
}

void DrawDetails(Canvas& c, int kind, float sx, float sy) {
  Color ink = Ink();
  auto T = [&](const Shape& s) { return Transform(s, kC, kC, sx, sy, 0); };
  switch (kind) {
    case 0: {  // sprout on top
      c.Fill(T(Capsule({kC, kC - 26}, {kC + 2, kC - 36}, 4 + 2 * kLine)), ink);
      Shape leaf1 = T(Leaf({kC + 1, kC - 34}, {kC + 24, kC - 40}, 13));
      Shape leaf2 = T(Leaf({kC + 1, kC - 34}, {kC - 16, kC - 42}, 10));
      c.Fill(Grow(leaf1, kLine), ink);
      c.Fill(Grow(leaf2, kLine), ink);
      c.Fill(T(Capsule({kC, kC - 26}, {kC + 2, kC - 36}, 4)), kKinds[0].accent);
      CelFlat(c, leaf1, Hex(0x9be36a));
      CelFlat(c, leaf2, Hex(0x9be36a));
      break;
    }
    case 1:  // speed stripes on the tail
      c.Fill(T(Capsule({kC - 26, kC - 6}, {kC - 6, kC - 10}, 5)), kKinds[1].accent);
      c.Fill(T(Capsule({kC - 24, kC + 8}, {kC - 4, kC + 10}, 5)), kKinds[1].accent);
      break;
    case 2: {  // acorn cap with a stem
      Shape cap = T(Intersect(Ellipse(kC, kC - 8, 38, 26), RoundRect(0, 0, 100, kC - 2, 0)));
      c.Fill(T(Capsule({kC + 2, kC - 32}, {kC + 8, kC - 42}, 5 + 2 * kLine)), ink);
      c.Fill(Grow(cap, kLine), ink);
      c.Fill(T(Capsule({kC + 2, kC - 32}, {kC + 8, kC - 42}, 5)), Hex(0x8a5a34));
      CelFlat(c, cap, kKinds[2].accent);
      for (int i = -2; i <= 2; ++i) {
        c.Fill(T(Capsule({kC + static_cast<float>(i) * 12.0f - 4, kC - 12},
                         {kC + static_cast<float>(i) * 12.0f + 4, kC - 22}, 2.5f)),
               Shade(kKinds[2].accent, -0.35f));
      }
      break;
    }
    case 3:  // a tiny leaf where the three berries meet
      c.Fill(Grow(T(Leaf({kC - 2, kC - 34}, {kC - 18, kC - 46}, 10)), kLine), ink);
      CelFlat(c, T(Leaf({kC - 2, kC - 34}, {kC - 18, kC - 46}, 10)), Hex(0x6fd36b));
      break;
    case 5:  // glowing cracks
      c.Fill(T(Capsule({kC - 30, kC + 20}, {kC - 16, kC + 26}, 3.5f)), kKinds[5].accent);
      c.Fill(T(Capsule({kC - 16, kC + 26}, {kC - 10, kC + 34}, 3.5f)), kKinds[5].accent);
      c.Fill(T(Capsule({kC + 20, kC - 30}, {kC + 28, kC - 18}, 3.5f)), kKinds[5].accent);
      c.Fill(T(Capsule({kC + 28, kC - 18}, {kC + 36, kC - 16}, 3.5f)), kKinds[5].accent);
      break;
    default:
      break;
  }
}

// Blink and hit are plain ink strokes and return early; the other looks stack ink, white, pupil
// and glint in that order. The cross of a hit ignores `size`.
void Eye(Canvas& c, float x, float y, Look look, float size) {
  Color ink = Ink();
  switch (look) {
    case Look::kBlink:
      c.Fill(Arc(x, y - 2, 6 * size, 3.5f, 0.3f, kPi - 0.3f), ink);
      return;
    case Look::kHit:
      c.Fill(Capsule({x - 6, y - 6}, {x + 6, y + 6}, 4), ink);
      c.Fill(Capsule({x - 6, y + 6}, {x + 6, y - 6}, 4), ink);
      return;
    default:
      break;
  }
  float rx = 8 * size, ry = 10 * size;
  // At size 1 the launched eye grows from 8 x 10 to 9.5 x 12 while its pupil shrinks from 4.5 to
  // 3.2, which gives a startled stare.
  if (look == Look::kLaunched) rx += 1.5f, ry += 2;
  c.Fill(Ellipse(x, y, rx + 2.5f, ry + 2.5f), ink);
  c.Fill(Ellipse(x, y, rx, ry), Hex(0xffffff));
  float pr = look == Look::kLaunched ? 3.2f : 4.5f;
  // The pupil sits right of the middle, and further right in flight, so the character looks ahead.
  // The glint is placed from px and moves along.
  float px = x + (look == Look::kFlight ? 3.0f : 1.5f);
  c.Fill(Circle(px, y + 1, pr * size), ink);
  c.Fill(Circle(px - 1.5f, y - 1.5f, 1.5f), Hex(0xffffff));
}

// Only the centre of the face follows the squash; the features keep their size. For kind 0 after a
// hit, y 58 becomes 50 + 8 * 0.9 = 57.2.
void DrawFace(Canvas& c, int kind, Look look, float sx, float sy) {
  Vec f = FaceCentre(kind);
  f.x = kC + (f.x - kC) * sx;
  f.y = kC + (f.y - kC) * sy;
  // The face of kind 3 has to fit on one berry of radius 25, so the eyes shrink and move from 12
  // to 10.2 off the middle.
  float size = kind == 3 ? 0.85f : 1.0f;
  float gap = 12 * size;
  Eye(c, f.x - gap, f.y - 4, look, size);
  Eye(c, f.x + gap, f.y - 4, look, size);
  Color ink = Ink();
  float my = f.y + 12;
  switch (look) {
    case Look::kRest:
    case Look::kBlink:
      // With y pointing down, angles between 0 and pi trace the lower half of the circle, hence a
      // smile. The hit mouth uses the upper half, with its centre lowered so that it stays near
      // `my`.
      c.Fill(Arc(f.x, my - 5, 6, 3.2f, 0.5f, kPi - 0.5f), ink);
      break;
    case Look::kLaunched:
      c.Fill(Ellipse(f.x, my + 1, 5, 6), ink);
      c.Fill(Ellipse(f.x, my + 3, 3, 2.5f), Hex(0xff7b8a));
      break;
    case Look::kFlight:
      // Determined brows and a tight grin.
      c.Fill(Capsule({f.x - gap - 8, f.y - 16}, {f.x - gap + 6, f.y - 13}, 3.5f), ink);
      c.Fill(Capsule({f.x + gap - 6, f.y - 13}, {f.x + gap + 8, f.y - 16}, 3.5f), ink);
      c.Fill(Capsule({f.x - 6, my}, {f.x + 7, my - 1}, 3.2f), ink);
      break;
    case Look::kHit:
      c.Fill(Arc(f.x, my + 6, 6, 3.2f, kPi + 0.5f, 2 * kPi - 0.5f), ink);
      break;
  }
  // Cheek blush keeps the critters friendly.
  if (look != Look::kHit) {
    c.Fill(Ellipse(f.x - gap - 6, f.y + 9, 4, 2.5f), Color{1, 0.45f, 0.55f, 0.45f});
    c.Fill(Ellipse(f.x + gap + 6, f.y + 9, 4, 2.5f), Color{1, 0.45f, 0.55f, 0.45f});
  }
}

// The launched look is stretched upward, while flight and hit are flattened. `scale` changes only
// the pixel size: the canvas takes it too, so the shapes keep their 100-unit coordinates. A scale
// of 0.54 gives a 54-pixel square.
Image DrawCharacter(int kind, Look look, float scale = 1.0f) {
  float sx = 1, sy = 1;
  if (look == Look::kLaunched) sx = 0.94f, sy = 1.06f;
  if (look == Look::kFlight) sx = 1.06f, sy = 0.95f;
  if (look == Look::kHit) sx = 1.08f, sy = 0.9f;
  const int px = static_cast<int>(std::lround(kSize * scale));
  Canvas c(px, px, 4, scale);
  Shape body = Body(kind, sx, sy);
  CelBody(c, body, kKinds[kind].body, kLine);
  DrawDetails(c, kind, sx, sy);
  DrawFace(c, kind, look, sx, sy);
  if (look == Look::kHit) {
    // A few dizzy stars.
    c.Fill(Grow(Star(18, 16, 7, 3, 5, -kPi / 2), 1.5f), Ink());
    // The stars have fixed places in the upper corners and don't follow the squash; each lies on a
    // copy grown by 1.5 that serves as its ink.
    c.Fill(Star(18, 16, 7, 3, 5, -kPi / 2), Hex(0xfff27a));
    c.Fill(Grow(Star(84, 14, 6, 2.5f, 5, -kPi / 2), 1.5f), Ink());
    c.Fill(Star(84, 14, 6, 2.5f, 5, -kPi / 2), Hex(0xfff27a));
  }
  return c.Resolve();
}

// Particle shed by each kind in flight and on hits (tinted by the particle colours).
Image DrawFeather(int kind) {
  // Kinds 1, 3 and 4 use a lightened body colour; the others set their own. Ink is 2 thick here
  // because the canvas is only 32 pixels wide.
  Canvas c(32, 32);
  Color col = Shade(kKinds[kind].body, 0.25f);
  switch (kind) {
    case 0:
      CelBody(c, Leaf({6, 26}, {26, 6}, 12), Hex(0x9be36a), 2);
      break;
    case 1:
      CelBody(c, Star(16, 16, 13, 5, 4, 0), col, 2);
      break;
    case 2:
      CelBody(c, Polygon({{5, 12}, {24, 6}, {27, 20}, {10, 26}}), kKinds[2].accent, 2);
      break;
    case 3:
      CelBody(c, Circle(16, 16, 10), col, 2);
      break;
    case 4:
      CelBody(c, Polygon({{16, 3}, {23, 27}, {9, 27}}), col, 2);
      break;
    default:
      CelBody(c, Circle(16, 16, 9), Hex(0xffb13b), 2);
      c.Fill(Circle(16, 16, 4), Hex(0xfff2a0));
      break;
  }
  return c.Resolve();
}

// Soft cloud puff used when pooled objects vanish.
Image DrawPuff(int variant) {
  Canvas c(64, 64);
  Rng rng(100 + variant);
  Color fill = Hex(0xf4f1ff);
  Shape s = Circle(32, 34, 14);
  int n = 5 + variant;
  for (int i = 0; i < n; ++i) {
    float a = static_cast<float>(i * 2) * kPi / static_cast<float>(n) + rng.Range(0, 0.6f);
    float r = rng.Range(9, 13);
    s = Union(s, Circle(32 + std::cos(a) * 15, 33 + std::sin(a) * 13, r));
  }
  c.Fill(Grow(s, 2.5f), Color{0.55f, 0.5f, 0.7f, 0.9f});
  c.Fill(s, fill);
  c.Fill(Subtract(s, Offset(s, -3, -4)), Hex(0xd8d2ee));
  return c.Resolve();
}

// Expects channels in 0..1 and drops alpha. Adding 0.5 rounds to the nearest value, so a float
// that lands just under 92 still prints as 5c.
std::string HexText(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5f),
                static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
  return buf;
}

}  // namespace

Image DrawCharacterAtScale(int kind, float scale) {
  return DrawCharacter(kind, Look::kRest, scale);
}

std::string ArtNotes() {
  std::string s =
      "## Look\n\n"
      "Bright flat colours, one soft highlight and a darker lower-right crescent per shape, and a\n"
      "thick dark plum outline (#2b1d33) on everything in play, so pieces read at phone size.\n"
      "The heroes are round seed and pebble critters, one silhouette per kind: sprout seed (0),\n"
      "comet seed (1), acorn (2), berry trio (3), urchin (4) and ember pebble (5). The enemies "
      "are\n"
      "grumpy one-eyed clockwork gremlins in teal steel with a brass wind-up key and gear crown.\n"
      "Blocks are wood, cut stone, glass and faceted ice; worlds are layered flat-colour "
      "scenes.\n\n"
      "## Suggested wiring\n\n"
      "| Kind | Body | Trail start / end | Particle colours | Particle sprite "
      "|\n|---|---|---|---|---|\n";
  for (int k = 0; k < 6; ++k) {
    s += "| " + std::to_string(k) + " | " + HexText(kKinds[k].body) + " | " +
         HexText(kKinds[k].body) + " a255 / " + HexText(kKinds[k].body) + " a0 | #ffffff / " +
         HexText(Shade(kKinds[k].body, 0.5f)) + " | `particles/feather_" + kKinds[k].name + "` |\n";
  }
  s +=
      "\nParticle sprites are already coloured, so particle colours near white keep them true.\n"
      "Puff looks [6]..[9]: `particles/puff0`..`puff3`, white to #d8d2ee, sizes 0.3..0.6.\n\n"
      "Sprite sequences (`FondosSo`): tank `tank/explosion_0..7` with `spriteDefault` `tank/tank`\n"
      "(velociadExplosion 0.08); fragment `fragment/explosion_0..5` with `fragment/fragment` "
      "(0.06);\n"
      "ability 5 `blast/blast_0..7` (0.1, so all eight show within the 1 s before retirement);\n"
      "debris list `debris/wood_0..2, stone_0..2, glass_0..2, ice_0..2, metal_0..2, rubber_0..2`\n"
      "(spriteParticula wood 0, stone 3, glass 6, ice 9, metal 12, rubber 15); volume icons\n"
      "`ui/icon_music_on, icon_music_off, icon_sound_on,\n"
      "icon_sound_off`; level faces `ui/level_open, level_star1, level_star2, level_star3,\n"
      "level_locked`. Characters and blast frames are 2 local units across (50 px per unit) so\n"
      "the launch collider of radius 1 fits them; at the projectile scale 0.55 a character is\n"
      "about 0.9 world units wide. The fragment (64 px per unit) matches its radius-0.3 collider\n"
      "and its explosion frames (32 px per unit) the radius-1 trigger.\n";
  return s;
}

void DrawCharacters(Catalog& cat) {
  // Rows stand in look-index order, and the suffix ends the sprite path, so renaming one renames
  // five... six sprites, one per kind.
  const struct {
    Look look;
    const char* suffix;
    const char* what;
  } looks[] = {
      {Look::kRest, "rest", "look [0], at rest and on the character button"},
      {Look::kBlink, "blink", "look [1], eyes closed (not read by the game)"},
      {Look::kLaunched, "launched", "look [2], just launched"},
      {Look::kFlight, "flight", "look [3], in flight"},
      {Look::kHit, "hit", "look [4], after a contact"},
  };
  // 2 local units across, so the launch collider of radius 1 matches the body; at the
  // projectile scale 0.55 a character is about 0.9 world units wide.
  SpriteMeta local;
  local.pixelsPerUnit = 50;
  for (int k = 0; k < 6; ++k) {
    for (const auto& l : looks) {
      cat.Sprite(std::string("characters/") + kKinds[k].name + "_" + l.suffix,
                 DrawCharacter(k, l.look), std::string(kKinds[k].what) + ": " + l.what, local);
    }
    cat.Sprite(std::string("particles/feather_") + kKinds[k].name, DrawFeather(k),
               std::string("particle sprite (spriteExplosion) of ") + kKinds[k].what);
  }
  for (int i = 0; i < 4; ++i) {
    // Variant i is look 6 + i and pool key i + 1: the last puff, i = 3, is look 9 with key 4.
    cat.Sprite("particles/puff" + std::to_string(i), DrawPuff(i),
               "vanishing puff, look [" + std::to_string(6 + i) + "] (pool key " +
                   std::to_string(i + 1) + ")");
  }
}

}  // namespace asset_gen
