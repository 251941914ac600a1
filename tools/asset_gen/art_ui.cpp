// Widgets at the 1920x1080 canvas reference: panels (9-slice friendly), buttons with
// icons, stars, coin, power-up faces, level faces, volume icons, bars and the logo.
#include <cmath>
#include <functional>
#include <string>

#include "tools/asset_gen/art.h"

namespace asset_gen {

namespace {

constexpr float kPi = 3.14159265f;
// Frames are inset by this much and their ink is grown outward by the same amount, so the outline
// ends exactly at the picture's edge. Changing only the inset or only the growth would clip the
// outline or leave a gap around it.
constexpr float kEdge = 6.0f;  // outline of widgets

Color Cream() {
  return Hex(0xfff4d6);
}
Color Gold() {
  return Hex(0xffc93c);
}

// The 9-slice borders go in as left, bottom, right, top, the order they are stored in m.border, so
// a tall header belongs in the last argument. All zeros, the default, means no sliced border.
SpriteMeta Widget(int l = 0, int b = 0, int r = 0, int t = 0) {
  SpriteMeta m;
  m.widget = true;
  m.border[0] = l;
  m.border[1] = b;
  m.border[2] = r;
  m.border[3] = t;
  return m;
}

// Glossy filled shape: outline, base, darker lower band, light upper band (white at `shine`).
void Glossy(Canvas& c, const Shape& s, Color base, float t, float shine = 0.25f) {
  c.Fill(Grow(s, t), Ink());
  c.Fill(s, base);
  float h = s.box.y1 - s.box.y0;
  c.Fill(Intersect(s, Offset(Grow(s, -h * 0.04f), 0, h * 0.5f)), Shade(base, -0.15f));
  c.Fill(Intersect(Grow(s, -h * 0.08f),
                   RoundRect(s.box.x0, s.box.y0, s.box.x1, s.box.y0 + h * 0.42f, 0)),
         Color{1, 1, 1, shine});
}

// White icon with an ink outline.
void Icon(Canvas& c, const Shape& s, float t = 4.0f, Color fill = Hex(0xffffff)) {
  // Parts joined with Union before this call share one outline. Parts passed in separate calls
  // each get their own, and later ones cover the ink of earlier ones.
  c.Fill(Grow(s, t), Ink());
  c.Fill(s, fill);
}

Image Panel(int w, int h, Color header, int headerH) {
  Canvas c(w, h);
  Shape outer =
      RoundRect(kEdge, kEdge, static_cast<float>(w) - kEdge, static_cast<float>(h) - kEdge, 40);
  c.Fill(Grow(outer, kEdge), Ink());
  c.Fill(outer, Cream());
  if (headerH > 0) {
    Shape head =
        Intersect(outer, RoundRect(0, 0, static_cast<float>(w), static_cast<float>(headerH), 0));
    c.Fill(head, header);
    c.Fill(Intersect(head, RoundRect(0, 0, static_cast<float>(w),
                                     static_cast<float>(headerH) * 0.45f, 0)),
           Shade(header, 0.15f));
    c.Fill(RoundRect(kEdge, static_cast<float>(headerH), static_cast<float>(w) - kEdge,
                     static_cast<float>(headerH) + 5.0f, 0),
           Ink());
  }
  Shape inner = RoundRect(26, static_cast<float>(headerH) + 22.0f, static_cast<float>(w) - 26.0f,
                          static_cast<float>(h) - 26.0f, 24);
  c.Fill(inner, Shade(Cream(), -0.06f));
  c.Fill(Intersect(outer, RoundRect(0, static_cast<float>(h) - 26.0f, static_cast<float>(w),
                                    static_cast<float>(h), 0)),
         Shade(Cream(), -0.12f));
  return c.Resolve();
}

Image Strip(int w, int h, Color fill, float shine = 0.25f) {
  Canvas c(w, h);
  Shape s = RoundRect(kEdge, kEdge, static_cast<float>(w) - kEdge, static_cast<float>(h) - kEdge,
                      (static_cast<float>(h) - 2 * kEdge) * 0.5f);
  Glossy(c, s, fill, kEdge, shine);
  return c.Resolve();
}

using IconFn = std::function<void(Canvas&, float, float, float)>;

Image RoundButton(int size, Color base, const IconFn& icon) {
  Canvas c(size, size);
  float r = static_cast<float>(size) * 0.5f - kEdge;
  Glossy(c, Circle(static_cast<float>(size) * 0.5f, static_cast<float>(size) * 0.5f, r), base,
         kEdge);
  if (icon) icon(c, static_cast<float>(size) * 0.5f, static_cast<float>(size) * 0.5f, r);
  return c.Resolve();
}

Image RectButton(int w, int h, Color base, const IconFn& icon) {
  Canvas c(w, h);
  Glossy(c,
         RoundRect(kEdge, kEdge, static_cast<float>(w) - kEdge, static_cast<float>(h) - kEdge, 28),
         base, kEdge);
  if (icon)
    icon(c, static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f,
         static_cast<float>(h) * 0.5f - kEdge);
  return c.Resolve();
}

// --- Icons (centre cx, cy; r is the radius of the face they sit on) ------------------------

void PlayIcon(Canvas& c, float cx, float cy, float r) {
  float s = r * 0.42f;
  // The triangle reaches 0.7 s to the left but a full s to the right. Centring its bounding box
  // instead would make it look pushed to the left, since most of its area is near the flat side.
  Icon(c, Grow(Polygon({{cx - s * 0.7f, cy - s}, {cx + s, cy}, {cx - s * 0.7f, cy + s}}), 3));
}
void PauseIcon(Canvas& c, float cx, float cy, float r) {
  float s = r * 0.4f;
  Icon(c, Union(RoundRect(cx - s, cy - s, cx - s * 0.3f, cy + s, 4),
                RoundRect(cx + s * 0.3f, cy - s, cx + s, cy + s, 4)));
}
void RestartIcon(Canvas& c, float cx, float cy, float r) {
  float s = r * 0.42f, a = -kPi * 0.3f;
  // With y pointing down, the ring starts at the upper right (-54 degrees) and runs 288 degrees
  // clockwise, which leaves a 72 degree gap at the top for the arrowhead.
  Shape arc = Arc(cx, cy, s, s * 0.36f, a, a + kPi * 1.6f);
  Vec p{cx + std::cos(a) * s, cy + std::sin(a) * s};
  // The tangent points towards decreasing angles, out of the ring's start and into the gap. The
  // normal points outward from the centre and spreads the base of the head.
  Vec tan{std::sin(a), -std::cos(a)}, nor{std::cos(a), std::sin(a)};
  // The tip lies 0.5 s ahead of the ring's start and the base 0.1 s behind it, so head and ring
  // overlap and merge. The base is 0.9 s wide against a 0.36 s stroke.
  Shape head = Polygon(
      {{p.x + tan.x * s * 0.5f, p.y + tan.y * s * 0.5f},
       {p.x + nor.x * s * 0.45f - tan.x * s * 0.1f, p.y + nor.y * s * 0.45f - tan.y * s * 0.1f},
       {p.x - nor.x * s * 0.45f - tan.x * s * 0.1f, p.y - nor.y * s * 0.45f - tan.y * s * 0.1f}});
  Icon(c, Union(arc, head));
}
void NextIcon(Canvas& c, float cx, float cy, float r) {
  float s = r * 0.38f;
  // The bar begins at 0.55 s, just inside the triangle's tip at 0.6 s, so the two fuse into one
  // outlined shape.
  Icon(c,
       Union(Grow(Polygon({{cx - s * 1.0f, cy - s}, {cx + s * 0.6f, cy}, {cx - s * 1.0f, cy + s}}),
                  3),
             RoundRect(cx + s * 0.55f, cy - s, cx + s * 1.0f, cy + s, 4)));
}
void MenuIcon(Canvas& c, float cx, float cy, float r) {
  // Each square is 2 s wide and the gap between squares is 2 g. On a 140 px button that is about
  // 26 px and 9 px, so the 4 px outlines on both sides fill nearly the whole gap with ink.
  float s = r * 0.2f, g = r * 0.07f;
  Shape grid = RoundRect(cx - 2 * s - g, cy - 2 * s - g, cx - g, cy - g, 5);
  grid = Union(grid, RoundRect(cx + g, cy - 2 * s - g, cx + 2 * s + g, cy - g, 5));
  grid = Union(grid, RoundRect(cx - 2 * s - g, cy + g, cx - g, cy + 2 * s + g, 5));
  grid = Union(grid, RoundRect(cx + g, cy + g, cx + 2 * s + g, cy + 2 * s + g, 5));
  Icon(c, grid);
}
void ShopIcon(Canvas& c, float cx, float cy, float r) {
  // A little cart: clearly "shop" and unlike the padlock used for locked things.
  float s = r * 0.45f;
  Shape basket = Polygon({{cx - s * 0.85f, cy - s * 0.55f},
                          {cx + s * 1.0f, cy - s * 0.55f},
                          {cx + s * 0.7f, cy + s * 0.35f},
                          {cx - s * 0.6f, cy + s * 0.35f}});
  Shape handle =
      Capsule({cx - s * 1.2f, cy - s * 0.85f}, {cx - s * 0.8f, cy - s * 0.55f}, s * 0.2f);
  // The wheels do not touch the basket. The gap is 0.17 s, about 5 px on a 140 px button, and the
  // 4 px outlines from both sides close it with ink, so the cart still reads as one piece.
  Shape wheels = Union(Circle(cx - s * 0.4f, cy + s * 0.72f, s * 0.2f),
                       Circle(cx + s * 0.5f, cy + s * 0.72f, s * 0.2f));
  Icon(c, Union(Union(basket, handle), wheels));
  c.Fill(Circle(cx + s * 0.08f, cy - s * 0.1f, s * 0.25f), Gold());
}
void CloseIcon(Canvas& c, float cx, float cy, float r) {
  float s = r * 0.38f;
  Icon(c, Union(Capsule({cx - s, cy - s}, {cx + s, cy + s}, s * 0.45f),
                Capsule({cx - s, cy + s}, {cx + s, cy - s}, s * 0.45f)));
}
void PlusIcon(Canvas& c, float cx, float cy, float r) {
  float s = r * 0.42f;
  Icon(c, Union(Capsule({cx - s, cy}, {cx + s, cy}, s * 0.5f),
                Capsule({cx, cy - s}, {cx, cy + s}, s * 0.5f)));
}
// Returns the shape without drawing it, so the caller can outline heads, stems and beam as one.
// The right head sits 0.2 s higher than the left and the beam rises by the same amount, which
// keeps the stems equally long.
Shape NoteShape(float cx, float cy, float s) {
  Shape n = Union(Ellipse(cx - s * 0.55f, cy + s * 0.6f, s * 0.32f, s * 0.25f),
                  Ellipse(cx + s * 0.55f, cy + s * 0.4f, s * 0.32f, s * 0.25f));
  n = Union(n, RoundRect(cx - s * 0.35f, cy - s * 0.7f, cx - s * 0.2f, cy + s * 0.6f, 2));
  n = Union(n, RoundRect(cx + s * 0.75f, cy - s * 0.9f, cx + s * 0.9f, cy + s * 0.4f, 2));
  n = Union(n, Polygon({{cx - s * 0.35f, cy - s * 0.7f},
                        {cx + s * 0.9f, cy - s * 0.9f},
                        {cx + s * 0.9f, cy - s * 0.55f},
                        {cx - s * 0.35f, cy - s * 0.35f}}));
  return n;
}
// The box and the cone overlap by 0.1 s, so their union has no seam. Like the note, it is only
// returned, and the caller draws it.
Shape SpeakerShape(float cx, float cy, float s) {
  return Union(RoundRect(cx - s * 0.9f, cy - s * 0.3f, cx - s * 0.4f, cy + s * 0.3f, 3),
               Polygon({{cx - s * 0.5f, cy - s * 0.3f},
                        {cx + s * 0.1f, cy - s * 0.8f},
                        {cx + s * 0.1f, cy + s * 0.8f},
                        {cx - s * 0.5f, cy + s * 0.3f}}));
}
// Has to be drawn after the icon it crosses out, because it paints straight over what is there.
// The wider ink capsule goes first to form the rim.
void Slash(Canvas& c, float cx, float cy, float s) {
  c.Fill(Capsule({cx - s, cy - s}, {cx + s, cy + s}, s * 0.3f + 8), Ink());
  c.Fill(Capsule({cx - s, cy - s}, {cx + s, cy + s}, s * 0.3f), Hex(0xff5a4a));
}

// Five-point star; filled gold or an empty slot.
void StarShape(Canvas& c, float cx, float cy, float r, bool filled, float t) {
  Shape s = Grow(Star(cx, cy, r - t * 1.5f, (r - t * 1.5f) * 0.48f, 5, -kPi / 2), t * 0.5f);
  c.Fill(Grow(s, t), Ink());
  if (filled) {
    c.Fill(s, Gold());
    c.Fill(Subtract(s, Offset(s, -r * 0.06f, -r * 0.08f)), Hex(0xf29a1f));
    c.Fill(Intersect(s, Ellipse(cx - r * 0.2f, cy - r * 0.25f, r * 0.22f, r * 0.14f)),
           Color{1, 1, 1, 0.6f});
  } else {
    // A dark slot: it stands out from the light panels and from the level tiles' faces.
    c.Fill(s, Hex(0x3a2f48));
    c.Fill(Grow(s, -r * 0.12f), Hex(0x4a3f5c));
  }
}

// r includes the 4 px ink rim, and the insets are fixed pixels, so r must be well above 7. The
// bright disc is 3 px smaller than the orange one and moved by (-2, -2), about 2.8 px, so it just
// stays inside and leaves a shadow at the lower right.
void CoinShape(Canvas& c, float cx, float cy, float r) {
  c.Fill(Circle(cx, cy, r), Ink());
  c.Fill(Circle(cx, cy, r - 4), Hex(0xf2a91f));
  c.Fill(Circle(cx - 2, cy - 2, r - 7), Gold());
  c.Fill(Arc(cx, cy, r * 0.62f, 3, 0, 2 * kPi - 0.01f), Hex(0xf2a91f));
  c.Fill(Star(cx, cy, r * 0.42f, r * 0.14f, 4, -kPi / 2), Hex(0xfff2b0));
}

void LockShape(Canvas& c, float cx, float cy, float s) {
  // The half ring spans 0.32 s to 0.52 s from its centre, the same range as the two straight legs
  // below it, so they join without a step. The legs end 0.05 s below the body's top, and the body,
  // filled later, hides their ends.
  Shape shackle = Arc(cx, cy - s * 0.25f, s * 0.42f, s * 0.2f, kPi, 2 * kPi);
  shackle = Union(shackle, RoundRect(cx - s * 0.52f, cy - s * 0.25f, cx - s * 0.32f, cy, 2));
  shackle = Union(shackle, RoundRect(cx + s * 0.32f, cy - s * 0.25f, cx + s * 0.52f, cy, 2));
  Shape body = RoundRect(cx - s * 0.7f, cy - s * 0.05f, cx + s * 0.7f, cy + s * 0.8f, 8);
  c.Fill(Grow(Union(shackle, body), 4), Ink());
  c.Fill(shackle, Hex(0xc9ced8));
  c.Fill(body, Gold());
  c.Fill(Union(Circle(cx, cy + s * 0.3f, s * 0.14f),
               RoundRect(cx - s * 0.06f, cy + s * 0.3f, cx + s * 0.06f, cy + s * 0.58f, 2)),
         Ink());
}

Image PowerUp(int kind) {
  const Color faces[5] = {Hex(0x3db5e6), Hex(0x8a6be0), Hex(0xff8a2b), Hex(0x3fbf8a),
                          Hex(0xe0527a)};
  return RoundButton(140, faces[kind - 1], [kind](Canvas& c, float cx, float cy, float r) {
    float s = r * 0.5f;
    switch (kind) {
      case 1:  // dotted arc ending in a seed: trajectory preview
        for (int i = 0; i < 5; ++i) {
          float t = static_cast<float>(i) / 4.0f;
          float x = cx - s * 1.1f + t * s * 1.8f,
                y = cy + s * 0.8f - std::sin(t * kPi * 0.9f) * s * 1.4f;
          Icon(c, Circle(x, y, s * (0.13f + 0.03f * static_cast<float>(i))), 3);
        }
        Icon(c, Circle(cx + s * 0.95f, cy + s * 0.55f, s * 0.32f), 3, Hex(0x5cc56b));
        break;
      case 2:  // seed with outward arrows: bigger character
        Icon(c, Circle(cx, cy, s * 0.5f), 4, Hex(0x5cc56b));
        for (int i = 0; i < 4; ++i) {
          float a = kPi / 4 + static_cast<float>(i) * kPi / 2, co = std::cos(a), si = std::sin(a);
          Vec b{cx + co * s * 0.75f, cy + si * s * 0.75f},
              e{cx + co * s * 1.15f, cy + si * s * 1.15f};
          Shape arrow = Union(
              Capsule(b, e, s * 0.16f),
              Polygon(
                  {{e.x + co * s * 0.18f, e.y + si * s * 0.18f},
                   {e.x - si * s * 0.25f - co * s * 0.1f, e.y + co * s * 0.25f - si * s * 0.1f},
                   {e.x + si * s * 0.25f - co * s * 0.1f, e.y - co * s * 0.25f - si * s * 0.1f}}));
          Icon(c, arrow, 3);
        }
        break;
      case 3:  // lightning bolt: stronger launch
        Icon(c,
             Polygon({{cx + s * 0.2f, cy - s * 1.1f},
                      {cx - s * 0.6f, cy + s * 0.15f},
                      {cx - s * 0.05f, cy + s * 0.15f},
                      {cx - s * 0.25f, cy + s * 1.1f},
                      {cx + s * 0.65f, cy - s * 0.2f},
                      {cx + s * 0.1f, cy - s * 0.2f}}),
             4, Hex(0xfff27a));
        break;
      case 4: {  // bomb falling on an enemy: a blast from the sky
        Shape fins = Polygon({{cx - s * 0.3f, cy - s * 0.75f},
                              {cx + s * 0.3f, cy - s * 0.75f},
                              {cx + s * 0.5f, cy - s * 1.15f},
                              {cx - s * 0.5f, cy - s * 1.15f}});
        Icon(c, fins, 3, Hex(0xc9d1dc));
        Icon(c, Circle(cx, cy - s * 0.2f, s * 0.62f), 4, Hex(0x3a3f4a));
        c.Fill(Circle(cx - s * 0.22f, cy - s * 0.42f, s * 0.16f), Color{1, 1, 1, 0.4f});
        for (int i = 0; i < 3; ++i) {  // speed lines above it
          float x = cx + static_cast<float>(i - 1) * s * 0.5f;
          c.Fill(Capsule({x, cy - s * 1.35f - (i == 1 ? s * 0.1f : 0)}, {x, cy - s * 1.6f}, 3),
                 Hex(0xffffff));
        }
        Shape target = Ellipse(cx, cy + s * 0.95f, s * 0.75f, s * 0.28f);
        Icon(c, target, 3, Hex(0xffd23f));
        Icon(c, Star(cx, cy + s * 0.95f, s * 0.42f, s * 0.16f, 6, -kPi / 2), 2, Hex(0xff8a2b));
        break;
      }
      default: {  // ground quake: cracked ground with shake marks on both sides
        Shape ground = RoundRect(cx - s * 1.1f, cy + s * 0.25f, cx + s * 1.1f, cy + s * 0.9f, 8);
        Icon(c, ground, 4, Hex(0xb07a4a));
        Shape crack = Polygon({{cx - s * 0.1f, cy + s * 0.25f},
                               {cx + s * 0.2f, cy + s * 0.5f},
                               {cx - s * 0.05f, cy + s * 0.62f},
                               {cx + s * 0.12f, cy + s * 0.9f},
                               {cx - s * 0.2f, cy + s * 0.62f},
                               {cx + s * 0.02f, cy + s * 0.5f}});
        c.Fill(crack, Ink());
        Icon(c, RoundRect(cx - s * 0.35f, cy - s * 0.55f, cx + s * 0.35f, cy + s * 0.2f, 6), 4,
             Hex(0xfff4d6));  // a block rocking on it
        for (float side : {-1.0f, 1.0f})
          for (int i = 0; i < 2; ++i) {
            float x = cx + side * s * (0.62f + 0.3f * static_cast<float>(i));
            c.Fill(Capsule({x, cy - s * 0.45f + static_cast<float>(i) * s * 0.1f},
                           {x + side * s * 0.12f, cy - s * 0.05f}, 3.5f),
                   Hex(0xffffff));
          }
        break;
      }
    }
  });
}

// A level button's face with `stars` of its three stars earned; -1: the open face without its
// row of stars (the ground the contrast tool measures the stars against).
Image LevelFace(int stars, bool locked) {
  Canvas c(150, 150);
  Shape s = RoundRect(kEdge, kEdge, 150 - kEdge, 150 - kEdge, 30);
  if (locked) {
    Glossy(c, s, Hex(0x9a93a8), kEdge);
    LockShape(c, 75, 70, 48);
  } else {
    Glossy(c, s, Hex(0x49a6ff), kEdge);
    // The level number label sits in the middle; stars go along the bottom.
    for (int i = 0; i < 3 && stars >= 0; ++i) {
      float x = 40 + static_cast<float>(i) * 35.0f, y = i == 1 ? 118 : 114;
      StarShape(c, x, y, 19, i < stars, 3);
    }
  }
  return c.Resolve();
}

Image VolumeIcon(bool music, bool on) {
  return RoundButton(120, music ? Hex(0x8a6be0) : Hex(0x3db5e6),
                     [music, on](Canvas& c, float cx, float cy, float r) {
                       float s = r * 0.6f;
                       if (music) {
                         Icon(c, NoteShape(cx, cy, s), 4);
                       } else {
                         // Moved left by 0.1 s to balance the waves on the right. The muted
                         // version keeps the same position, so the speaker does not jump when the
                         // two pictures are swapped.
                         Icon(c, SpeakerShape(cx - s * 0.1f, cy, s), 4);
                         if (on) {
                           // Each wave is a 12 px ink arc under a 5 px white one of the same
                           // radius, which leaves a 3.5 px rim on either side. The round ends of
                           // Icon's outline are not used here.
                           c.Fill(Arc(cx + s * 0.15f, cy, s * 0.45f, 12, -0.9f, 0.9f), Ink());
                           c.Fill(Arc(cx + s * 0.15f, cy, s * 0.45f, 5, -0.9f, 0.9f),
                                  Hex(0xffffff));
                           c.Fill(Arc(cx + s * 0.15f, cy, s * 0.8f, 12, -0.8f, 0.8f), Ink());
                           c.Fill(Arc(cx + s * 0.15f, cy, s * 0.8f, 5, -0.8f, 0.8f), Hex(0xffffff));
                         }
                       }
                       if (!on) Slash(c, cx, cy, s * 0.85f);
                     });
}

Image Bar(int w, int h, bool fill) {
  Canvas c(w, h);
  Shape s = RoundRect(4, 4, static_cast<float>(w) - 4.0f, static_cast<float>(h) - 4.0f,
                      static_cast<float>(h - 8) * 0.5f);
  if (fill) {
    c.Fill(s, VGradient(4, Hex(0x8ef06a), static_cast<float>(h) - 4.0f, Hex(0x3faa3a)));
    c.Fill(Intersect(s, RoundRect(0, 8, static_cast<float>(w), static_cast<float>(h) * 0.4f, 0)),
           Color{1, 1, 1, 0.35f});
  } else {
    c.Fill(Grow(s, 4), Ink());
    c.Fill(s, Hex(0x4a3f5c));
  }
  return c.Resolve();
}

Image Logo() {
  Canvas c(1200, 340);
  // A band stretched under the word, like the slingshot it is named after.
  c.Fill(Arc(600, -512.5f, 812.5f, 30, 0.8915f, kPi - 0.8915f), Ink());
  // Angle and radius are chosen so that the band ends at the two pegs: 812.5 * cos(0.8915) is
  // about 510, giving x 90 and 1110, and 812.5 * sin(0.8915) - 512.5 is about 120. It sags to y
  // 300 in the middle. Moving a peg means working out the centre, radius and angle again.
  c.Fill(Arc(600, -512.5f, 812.5f, 16, 0.8915f, kPi - 0.8915f), Hex(0xc45b4d));
  for (float x : {90.0f, 1110.0f}) {
    // The pegs come after the band so that they cover its cut ends.
    c.Fill(Circle(x, 120, 22), Ink());
    c.Fill(Circle(x, 120, 15), Hex(0xa4683a));
  }
  // The first pass is a solid ink copy, 4 px right and 8 px down with a thicker outline. It acts
  // as a drop shadow and has to stay behind the coloured word.
  Text(c, "Resortera", 604, 164, 190, Solid(Ink()), 14, Ink());
  Text(c, "Resortera", 600, 156, 190, VGradient(60, Hex(0xfff27a), 250, Hex(0xff9a2b)), 12, Ink());
  return c.Resolve();
}

// The best-result badge: a ribbon behind a gold plate; the game writes its word on the plate.
Image Badge() {
  Canvas c(360, 100);
  Shape ribbon = Polygon({{10, 20}, {350, 20}, {332, 50}, {350, 80}, {10, 80}, {28, 50}});
  c.Fill(Grow(ribbon, 5), Ink());
  c.Fill(ribbon, Hex(0xe0527a));
  Shape plate = RoundRect(40, 10, 320, 90, 20);
  Glossy(c, plate, Gold(), 5);
  return c.Resolve();
}

Image Reward() {
  Canvas c(180, 180);
  Glossy(c, Circle(90, 90, 84), Gold(), kEdge);
  Shape screen = RoundRect(38, 48, 142, 122, 14);
  c.Fill(Grow(screen, 5), Ink());
  c.Fill(screen, Hex(0x3db5e6));
  c.Fill(Grow(Polygon({{78, 66}, {108, 85}, {78, 104}}), 3), Hex(0xffffff));
  c.Fill(Capsule({70, 132}, {110, 132}, 8), Ink());
  // Drawn last so that it overlaps the corner of the screen. Its centre is about 64 px from the
  // button's, so with radius 26 it just fits inside the 90 px outline.
  CoinShape(c, 138, 132, 26);
  return c.Resolve();
}

Image Slot(int size, Color base) {
  Canvas c(size, size);
  float r = static_cast<float>(size) * 0.5f - kEdge;
  c.Fill(Circle(static_cast<float>(size) * 0.5f, static_cast<float>(size) * 0.5f, r + kEdge),
         Ink());
  c.Fill(Circle(static_cast<float>(size) * 0.5f, static_cast<float>(size) * 0.5f, r), base);
  c.Fill(Circle(static_cast<float>(size) * 0.5f, static_cast<float>(size) * 0.5f + 4, r - 10),
         Shade(base, -0.1f));
  c.Fill(Circle(static_cast<float>(size) * 0.5f, static_cast<float>(size) * 0.5f, r - 12),
         Shade(base, 0.1f));
  return c.Resolve();
}

// Makes a picture from a drawing function that needs its own canvas. draw runs before the return,
// so a lambda passed here may refer to locals of the caller.
Image Single(int w, int h, const std::function<void(Canvas&)>& draw) {
  Canvas c(w, h);
  draw(c);
  return c.Resolve();
}

}  // namespace

void DrawWidgets(Catalog& cat) {
  cat.Sprite("ui/hud_strip", Strip(1200, 120, Hex(0x3db5e6)), "HUD strip along the top",
             Widget(60, 56, 60, 56));
  // Deep enough for the white score on it to read at 4.5:1 and more.
  cat.Sprite("ui/score_box", Strip(420, 110, Hex(0x5a3fb0), 0.08f), "HUD score box",
             Widget(54, 50, 54, 50));
  // The pills that carry numbers shine less, so the numbers read on their upper half too.
  cat.Sprite("ui/coin_box", Strip(320, 96, Hex(0x4a3f5c), 0.08f), "coin counter pill",
             Widget(48, 44, 48, 44));
  cat.Sprite("ui/character_bar", Strip(720, 170, Hex(0xffb04a)),
             "character-choice bar (four buttons)", Widget(80, 80, 80, 80));
  cat.Sprite("ui/powerup_bar", Strip(820, 160, Hex(0x3fbf8a)), "power-up bar (five buttons)",
             Widget(76, 76, 76, 76));
  cat.Sprite("ui/panel_result", Panel(900, 620, Hex(0x3fbf8a), 110), "result panel (win)",
             Widget(70, 70, 70, 150));
  cat.Sprite("ui/panel_pause", Panel(760, 560, Hex(0x3db5e6), 110), "pause panel",
             Widget(70, 70, 70, 140));
  cat.Sprite("ui/panel_lose", Panel(800, 440, Hex(0xa82a50), 110), "lose panel",
             Widget(70, 70, 70, 140));
  cat.Sprite("ui/panel_shop", Panel(1300, 920, Hex(0x5e40b0), 120), "in-level shop panel",
             Widget(70, 70, 70, 150));
  cat.Sprite("ui/panel_plain", Panel(600, 400, Hex(0), 0), "plain panel (settings, dialogs)",
             Widget(60, 60, 60, 60));

  const struct {
    const char* name;
    unsigned colour;
    void (*icon)(Canvas&, float, float, float);
    const char* what;
  } round[] = {
      {"play", 0x4cc44a, PlayIcon, "play / main button"},
      {"pause", 0x3db5e6, PauseIcon, "pause"},
      {"restart", 0xff8a2b, RestartIcon, "restart level"},
      {"next", 0x4cc44a, NextIcon, "next level"},
      {"menu", 0x3db5e6, MenuIcon, "back to the level menu"},
      {"shop", 0x8a6be0, ShopIcon, "open the shop"},
      {"close", 0xe0527a, CloseIcon, "close a panel / quit"},
      {"buy", 0x4cc44a, PlusIcon, "buy one charge"},
  };
  for (const auto& b : round) {
    cat.Sprite(std::string("ui/button_") + b.name, RoundButton(140, Hex(b.colour), b.icon),
               std::string("round button 140 px: ") + b.what, Widget());
  }
  cat.Sprite("ui/button_rect_green", RectButton(360, 120, Hex(0x4cc44a), nullptr),
             "rectangular button for a label", Widget(56, 56, 56, 56));
  cat.Sprite("ui/button_rect_blue", RectButton(360, 120, Hex(0x3db5e6), nullptr),
             "rectangular button for a label", Widget(56, 56, 56, 56));
  cat.Sprite("ui/button_rect_orange", RectButton(360, 120, Hex(0xff8a2b), nullptr),
             "rectangular button for a label", Widget(56, 56, 56, 56));
  cat.Sprite("ui/button_buy_rect",
             RectButton(260, 124, Hex(0x4cc44a),
                        [](Canvas& c, float cx, float cy, float r) {
                          CoinShape(c, cx + 76, cy, r * 0.8f);
                        }),
             "shop buy button: a coin at its right end, the price label left of it", Widget());
  cat.Sprite("ui/button_character", Slot(150, Cream()),
             "character button background (picture on top)", Widget());
  cat.Sprite("ui/button_ability",
             RoundButton(150, Hex(0xff8a2b),
                         [](Canvas& c, float cx, float cy, float r) {
                           Icon(c, Star(cx, cy, r * 0.6f, r * 0.22f, 4, -kPi / 2), 4,
                                Hex(0xfff27a));
                         }),
             "in-flight ability button", Widget());
  cat.Sprite("ui/button_reward", Reward(), "rewarded video button (+50 coins)", Widget());

  cat.Sprite("ui/star_filled",
             Single(160, 160, [](Canvas& c) { StarShape(c, 80, 84, 76, true, 6); }),
             "result star, earned", Widget());
  cat.Sprite("ui/star_empty",
             Single(160, 160, [](Canvas& c) { StarShape(c, 80, 84, 76, false, 6); }),
             "result star, not earned", Widget());
  cat.Sprite("ui/coin", Single(96, 96, [](Canvas& c) { CoinShape(c, 48, 48, 44); }), "coin icon",
             Widget());
  for (int k = 1; k <= 5; ++k) {
    const char* what[5] = {"trajectory preview", "bigger character", "stronger launch",
                           "power-up 4 (a blast dropped on the enemy highest up)",
                           "power-up 5 (a ground quake that shakes the standing pieces)"};
    cat.Sprite("ui/powerup_" + std::to_string(k), PowerUp(k),
               std::string("power-up button: ") + what[k - 1], Widget());
  }
  cat.Sprite("ui/level_open", LevelFace(0, false), "level button face [0], open, no star",
             Widget());
  cat.Sprite("ui/level_star1", LevelFace(1, false), "level button face [1], one star", Widget());
  cat.Sprite("ui/level_star2", LevelFace(2, false), "level button face [2], two stars", Widget());
  cat.Sprite("ui/level_star3", LevelFace(3, false), "level button face [3], three stars", Widget());
  cat.Sprite("ui/level_locked", LevelFace(0, true), "level button face [4], locked", Widget());
  cat.Sprite("ui/level_face", LevelFace(-1, false),
             "level button face without its stars (the contrast tool's ground for them)", Widget());
  cat.Sprite("ui/icon_music_on", VolumeIcon(true, true), "volume icon [0], music audible",
             Widget());
  cat.Sprite("ui/icon_music_off", VolumeIcon(true, false), "volume icon [1], music muted",
             Widget());
  cat.Sprite("ui/icon_sound_on", VolumeIcon(false, true), "volume icon [2], effects audible",
             Widget());
  cat.Sprite("ui/icon_sound_off", VolumeIcon(false, false), "volume icon [3], effects muted",
             Widget());
  cat.Sprite("ui/badge_max_level", Badge(), "best-result badge (its word is a label)", Widget());
  cat.Sprite("ui/xp_bar_back", Bar(420, 44, false), "experience bar background",
             Widget(22, 0, 22, 0));
  cat.Sprite("ui/xp_bar_fill", Bar(420, 44, true), "experience bar fill (horizontal fill image)",
             Widget());
  cat.Sprite("ui/slider_track", Bar(520, 36, false), "volume slider track", Widget(18, 0, 18, 0));
  cat.Sprite("ui/slider_fill", Bar(520, 36, true), "volume slider fill", Widget(18, 0, 18, 0));
  cat.Sprite("ui/slider_handle",
             Single(80, 80, [](Canvas& c) { Glossy(c, Circle(40, 40, 32), Cream(), kEdge); }),
             "volume slider handle", Widget());
  cat.Sprite("ui/lock_overlay",
             Single(140, 140,
                    [](Canvas& c) {
                      c.Fill(Circle(70, 70, 64), Color{0.17f, 0.11f, 0.2f, 0.6f});
                      LockShape(c, 70, 66, 46);
                    }),
             "lock overlay on power-up and buy buttons", Widget());
  cat.Sprite("ui/logo", Logo(), "menu title \"Resortera\"", Widget());
}

}  // namespace asset_gen
