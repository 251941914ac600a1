// The nine worlds: layered backgrounds, wide ground strips and the menu's world cards.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/asset_gen/art.h"

namespace asset_gen {

namespace {

// Paints and registers three pictures for each of nine worlds: a backdrop, a ground strip and a
// menu card. DrawWorlds drives it, building one Background per world and using it twice, as a
// sprite and as the source WorldCard shrinks into its frame. The world index ties the parts
// together: it selects the palette row in kWorlds, the case in Background and the random seeds.
// Pictures are built back to front on a Canvas, so the order of fills decides what hides what, and
// anything that may cross a side edge is repeated one tile to the left and right.
constexpr float kPi = 3.14159265f;
constexpr int kBgW = 1600, kBgH = 800;

// Colours are 0xRRGGBB values that are passed through Hex when used. The table below fills the
// fields by position, so reordering them here means reordering each row.
struct World {
  const char* theme;
  unsigned skyTop, skyBottom;
  unsigned far, mid, near;
  unsigned groundTop, groundTopDark, soil, pebble;
};

// Row order is the world index: the case labels in Background depend on it, and the sprite names
// use index + 1. Lookups are unchecked, so an index must stay within 0 to 8.
const World kWorlds[9] = {
    {"meadow", 0x6ec6ff, 0xd9f3ff, 0x9ccfc0, 0x73c46a, 0x4fae4f, 0x6cc84a, 0x3f9a34, 0x9b6a43,
     0xb98558},
    {"desert", 0xffb27a, 0xffe6b8, 0xe99a6b, 0xd9794a, 0xe8b66d, 0xf5d08e, 0xc99b55, 0xd59a5a,
     0xe8b980},
    {"snow", 0x9cc9f0, 0xeaf6ff, 0xb7cbe3, 0xd7e6f5, 0xf3f8ff, 0xf4f9ff, 0xbcd3ea, 0x8fa7c2,
     0xaec2d8},
    {"jungle", 0x4fc7b0, 0xc9f2d9, 0x3d9c7a, 0x2f8a5a, 0x38a84c, 0x4cbf3f, 0x2d8a2f, 0x6e4a30,
     0x8a6240},
    {"volcano", 0x5a2a4a, 0xf08a4b, 0x6b3a4a, 0x4a2c38, 0x3a2530, 0x5a4450, 0x3a2a34, 0x3b2d33,
     0x594550},
    {"night city", 0x141a3d, 0x3b3f7a, 0x2a2f5e, 0x232851, 0x1c2044, 0x5e6a84, 0x414b63, 0x3a3f52,
     0x4f566b},
    {"beach", 0x52b8ff, 0xcdeeff, 0x2aa3c9, 0x1c8fc0, 0xf2d59a, 0xf7e2b0, 0xd9b877, 0xe0bf84,
     0xedd3a3},
    {"autumn forest", 0xf6b56b, 0xffe7c2, 0xd98b5a, 0xc8663e, 0xb5512f, 0xd9903e, 0xa8622a,
     0x7a4a2e, 0x96603b},
    {"space", 0x07061a, 0x2b1a52, 0x3a2a6e, 0x4b3a80, 0x5d4c90, 0x8a8fa6, 0x5f6478, 0x4a4d5e,
     0x6a6e82},
};

// Draws a feature at x and one tile to either side, so what crosses an edge of the tile comes
// back in at the other: the backgrounds are laid side by side and must not show a seam.
template <class Draw>
void Tiled(Draw draw) {
  // The callback runs three times, with dx of -1600, 0 and 1600. Random values must be drawn
  // before the call, because drawing them inside would give each copy a different shape and break
  // the seam.
  for (float dx : {-static_cast<float>(kBgW), 0.0f, static_cast<float>(kBgW)}) draw(dx);
}
void FillTiled(Canvas& c, const Shape& s, Color col) {
  Tiled([&](float dx) { c.Fill(Offset(s, dx, 0), col); });
}

// Rolling silhouette: sum of sines across the width, filled to the bottom. Evaluated as a
// height field (vertical distance) because a many-sided polygon is slow at this size. Both sines
// make whole cycles over the width (the nearest to `freq`), so the tile repeats seamlessly.
Shape Hills(float baseY, float amp, float freq, float phase, int w, int h, unsigned seed) {
  Rng rng(seed);
  const float cycle = 2 * kPi / static_cast<float>(w);
  const float k1 = std::max(1.0f, std::round(freq / cycle));
  const float k2 = std::max(k1 + 1, std::round(k1 * rng.Range(1.7f, 2.6f)));
  const float f1 = k1 * cycle, f2 = k2 * cycle, p2 = rng.Range(0, 6);
  auto height = [=](float x) {
    return baseY - amp * (0.65f * std::sin(x * f1 + phase) + 0.35f * std::sin(x * f2 + p2));
  };
  return {[=](float x, float y) { return height(x) - y; },
          {-20.0f, baseY - amp - 10, static_cast<float>(w) + 20.0f, static_cast<float>(h) + 20.0f}};
}

// Jagged peaks for snow, volcano and desert mesas.
Shape Peaks(const std::vector<Vec>& tops, float h) {
  // The points must run from left to right and there must be at least one. Two corners below the
  // picture's bottom close the outline, so no lower edge shows.
  std::vector<Vec> pts = tops;
  pts.push_back({tops.back().x, h + 20});
  pts.push_back({tops.front().x, h + 20});
  return Polygon(pts);
}

Shape Cloud(float cx, float cy, float s, unsigned seed) {
  Rng rng(seed);
  Shape c = Ellipse(cx, cy, 60 * s, 22 * s);
  for (int i = 0; i < 4; ++i) {
    float x = cx + static_cast<float>(-40 + i * 27) * s + rng.Range(-6, 6) * s;
    c = Union(c, Circle(x, cy - rng.Range(8, 22) * s, rng.Range(20, 32) * s));
  }
  return Intersect(c, RoundRect(cx - 200 * s, cy - 200 * s, cx + 200 * s, cy + 22 * s, 0));
}

void Layer(Canvas& c, const Shape& s, Color col) {
  // The rim is the whole shape painted 5 px higher; the fill that follows covers it except for
  // that strip, so the two must stay in this order.
  c.Fill(Offset(s, 0, -5), Shade(col, 0.18f));  // light rim along the crest
  c.Fill(s, col);
}

void RoundTree(Canvas& c, float x, float base, float s, Color leaves) {
  // The trunk runs 10 px below base to sink its foot into the ground, and is painted first so that
  // the crown covers its upper end.
  c.Fill(RoundRect(x - 6 * s, base - 50 * s, x + 6 * s, base + 10, 3), Hex(0x6e4a30));
  Shape crown = Union(
      Circle(x, base - 62 * s, 30 * s),
      Union(Circle(x - 22 * s, base - 46 * s, 22 * s), Circle(x + 22 * s, base - 46 * s, 22 * s)));
  c.Fill(crown, leaves);
  // Clipped to the crown because the highlight circle alone would poke slightly past the outline
  // at the upper left.
  c.Fill(Intersect(crown, Circle(x - 10 * s, base - 74 * s, 16 * s)), Shade(leaves, 0.2f));
}

void Pine(Canvas& c, float x, float base, float s, Color col, Color snow) {
  c.Fill(RoundRect(x - 5 * s, base - 20 * s, x + 5 * s, base + 10, 2), Hex(0x5b4036));
  for (int i = 0; i < 3; ++i) {
    float y = base - 20 * s - static_cast<float>(i * 26) * s;
    float w = static_cast<float>(44 - i * 10) * s;
    Shape t = Polygon({{x - w, y}, {x + w, y}, {x, y - 46 * s}});
    c.Fill(t, col);
    c.Fill(Intersect(t, RoundRect(x - w, y - 46 * s, x + w, y - 32 * s, 0)), snow);
  }
}

void Palm(Canvas& c, float x, float base, float s, Color leaf, Color trunk) {
  for (int i = 0; i < 6; ++i) {
    float t0 = static_cast<float>(i) / 6.0f, t1 = static_cast<float>(i + 1) / 6.0f;
    Vec a{x + std::sin(t0 * 1.2f) * 30 * s, base - t0 * 200 * s};
    Vec b{x + std::sin(t1 * 1.2f) * 30 * s, base - t1 * 200 * s};
    c.Fill(Capsule(a, b, static_cast<float>(16 - i) * s), i % 2 ? trunk : Shade(trunk, -0.12f));
  }
  Vec top{x + std::sin(1.2f) * 30 * s, base - 200 * s};
  for (int i = 0; i < 6; ++i) {
    float a = -kPi + static_cast<float>(i) * kPi / 5 + 0.1f;
    Vec tip{top.x + std::cos(a) * 90 * s, top.y + std::sin(a) * 40 * s + 30 * s};
    c.Fill(Leaf(top, tip, 26 * s), leaf);
  }
}

void Sun(Canvas& c, float x, float y, float r, Color col) {
  // The glow goes from the widest, faintest disc to the solid one, so each smaller disc lies on
  // top of the halo around it.
  c.Fill(Circle(x, y, r * 1.5f), WithAlpha(col, 0.25f));
  c.Fill(Circle(x, y, r * 1.22f), WithAlpha(col, 0.35f));
  c.Fill(Circle(x, y, r), col);
}

void Stars(Canvas& c, int n, unsigned seed, float maxY) {
  Rng rng(seed);
  for (int i = 0; i < n; ++i) {
    float x = rng.Range(0, kBgW), y = rng.Range(0, maxY);
    float r = rng.Range(1.0f, 2.6f);
    FillTiled(c, Circle(x, y, r), Color{1, 1, 0.92f, rng.Range(0.5f, 1.0f)});
    // Only the largest dots, with radii from 2.3 to 2.6, also get a four-pointed sparkle, which
    // reaches three times the dot's radius.
    if (r > 2.3f) FillTiled(c, Star(x, y, r * 3, r * 0.6f, 4, 0), Color{1, 1, 0.92f, 0.8f});
  }
}

// Clouds stay below the band the menu's titles take (the top ~130 rows of the view).
constexpr float kCloudTop = 230;

Image Background(int w) {
  const World& W = kWorlds[w];
  Canvas c(kBgW, kBgH, 2);
  c.Clear(VGradient(0, Hex(W.skyTop), kBgH * 0.8f, Hex(W.skyBottom)));
  Rng rng(1000 + w);
  Color far = Hex(W.far), mid = Hex(W.mid), near = Hex(W.near);
  switch (w) {
    case 0: {  // meadow
      Sun(c, 1280, 150, 70, Hex(0xfff2a0));
      for (int i = 0; i < 5; ++i)
        FillTiled(c,
                  Cloud(static_cast<float>(150 + i * 330) + rng.Range(-40, 40),
                        kCloudTop + rng.Range(0, 60), rng.Range(0.9f, 1.4f), 10 + i),
                  Color{1, 1, 1, 0.95f});
      Layer(c, Hills(430, 60, 0.004f, 0.5f, kBgW, kBgH, 1), far);
      Layer(c, Hills(520, 50, 0.006f, 2.0f, kBgW, kBgH, 2), mid);
      for (int i = 0; i < 7; ++i) {
        const float x = static_cast<float>(100 + i * 230) + rng.Range(-30, 30);
        Tiled([&](float dx) { RoundTree(c, x + dx, 560, 0.9f, Hex(0x3f9a44)); });
      }
      Layer(c, Hills(640, 40, 0.005f, 4.0f, kBgW, kBgH, 3), near);
      for (int i = 0; i < 60; ++i)
        FillTiled(c, Circle(rng.Range(0, kBgW), rng.Range(660, 790), 3.5f),
                  i % 3 ? Hex(0xfff6a0) : Hex(0xff9ac2));
      break;
    }
    case 1: {  // desert
      Sun(c, 800, 260, 110, Hex(0xfff0b0));
      Layer(c,
            Peaks({{-20, 470},
                   {120, 470},
                   {150, 330},
                   {420, 330},
                   {450, 470},
                   {900, 470},
                   {930, 370},
                   {1100, 370},
                   {1130, 470},
                   {1620, 470}},
                  kBgH),
            far);
      Layer(c, Hills(560, 40, 0.004f, 1.0f, kBgW, kBgH, 4), mid);
      for (int i = 0; i < 5; ++i) {
        const float x0 = static_cast<float>(150 + i * 330) + rng.Range(-40, 40), b = 600;
        const Color cac = Hex(0x4f9a5a);
        Tiled([&](float dx) {
          const float x = x0 + dx;
          c.Fill(Capsule({x, b}, {x, b - 110}, 26), cac);
          c.Fill(Capsule({x - 30, b - 50}, {x - 30, b - 80}, 16), cac);
          c.Fill(Capsule({x - 30, b - 50}, {x, b - 50}, 16), cac);
          c.Fill(Capsule({x + 30, b - 60}, {x + 30, b - 100}, 16), cac);
          c.Fill(Capsule({x + 30, b - 60}, {x, b - 60}, 16), cac);
        });
      }
      Layer(c, Hills(660, 35, 0.003f, 3.0f, kBgW, kBgH, 5), near);
      break;
    }
    case 2: {  // snow
      // Six peaks over one tile, valleys at its edges; the outline runs on one tile to either
      // side so the range repeats.
      std::vector<Vec> one{{0, 500}};
      const float span = kBgW / 6.0f;
      for (int i = 0; i < 6; ++i) {
        one.push_back({span * static_cast<float>(i) + span * 0.5f + rng.Range(-20, 20),
                       200 + rng.Range(0, 120)});
        one.push_back({span * static_cast<float>(i + 1), 500});
      }
      std::vector<Vec> tops;
      for (float dx : {-static_cast<float>(kBgW), 0.0f, static_cast<float>(kBgW)})
        for (size_t k = tops.empty() ? 0 : 1; k < one.size(); ++k)
          tops.push_back({one[k].x + dx, one[k].y});
      Shape mountains = Peaks(tops, kBgH);
      c.Fill(mountains, far);
      // Wavy snow line, so the caps do not end on a ruler-straight edge.
      c.Fill(Subtract(mountains, Hills(330, 14, 0.035f, 0.0f, kBgW, kBgH, 19)), Hex(0xffffff));
      Layer(c, Hills(560, 40, 0.005f, 1.0f, kBgW, kBgH, 6), mid);
      for (int i = 0; i < 9; ++i) {
        const float x = static_cast<float>(60 + i * 190) + rng.Range(-30, 30),
                    s = rng.Range(0.8f, 1.1f);
        Tiled([&](float dx) { Pine(c, x + dx, 590, s, Hex(0x3f7f6e), Hex(0xf3f8ff)); });
      }
      Layer(c, Hills(660, 30, 0.004f, 2.5f, kBgW, kBgH, 7), near);
      for (int i = 0; i < 120; ++i)
        FillTiled(c, Circle(rng.Range(0, kBgW), rng.Range(0, 700), rng.Range(2, 4.5f)),
                  Color{1, 1, 1, 0.8f});
      break;
    }
    case 3: {  // jungle
      Sun(c, 300, 120, 60, Hex(0xfffbd0));
      Layer(c, Hills(420, 80, 0.006f, 0.2f, kBgW, kBgH, 8), far);
      for (int i = 0; i < 8; ++i) {
        const float x = static_cast<float>(80 + i * 210) + rng.Range(-30, 30),
                    s = rng.Range(0.9f, 1.3f);
        Tiled([&](float dx) { Palm(c, x + dx, 560, s, Hex(0x2f8a5a), Hex(0x7a5a3a)); });
      }
      Layer(c, Hills(540, 50, 0.009f, 1.6f, kBgW, kBgH, 9), mid);
      for (int i = 0; i < 14; ++i) {
        float x = rng.Range(0, kBgW);
        FillTiled(c, Leaf({x, 680}, {x + rng.Range(-60, 60), 560}, 40), Hex(0x2a9a3a));
      }
      Layer(c, Hills(650, 30, 0.01f, 0.7f, kBgW, kBgH, 10), near);
      for (int i = 0; i < 10; ++i) {
        float x = rng.Range(0, kBgW);
        FillTiled(c, Capsule({x, -10}, {x + rng.Range(-20, 20), rng.Range(80, 220)}, 5),
                  Hex(0x2f8a5a));
      }
      break;
    }
    case 4: {  // volcano
      Stars(c, 40, 40, 200);
      Shape cone = Polygon({{300, kBgH + 20.0f}, {700, 200}, {900, 200}, {1300, kBgH + 20.0f}});
      c.Fill(cone, far);
      c.Fill(Polygon({{700, 200}, {900, 200}, {860, 240}, {820, 215}, {780, 250}, {740, 220}}),
             Hex(0xff7a2b));
      for (int i = 0; i < 3; ++i)
        c.Fill(
            Capsule({760.0f + static_cast<float>(i * 40), 230},
                    {700.0f + static_cast<float>(i * 90), 420.0f + static_cast<float>(i * 30)}, 10),
            Hex(0xff8a2b));
      for (int i = 0; i < 5; ++i)
        c.Fill(Circle(800 + rng.Range(-60, 60), 170 - static_cast<float>(i) * 40.0f,
                      40 + static_cast<float>(i) * 12.0f),
               Color{0.25f, 0.18f, 0.22f, 0.55f});
      Layer(c, Hills(560, 50, 0.006f, 0.8f, kBgW, kBgH, 11), mid);
      Layer(c, Hills(660, 35, 0.005f, 2.2f, kBgW, kBgH, 12), near);
      for (int i = 0; i < 40; ++i)
        FillTiled(c, Circle(rng.Range(0, kBgW), rng.Range(200, 700), rng.Range(1.5f, 3.5f)),
                  Hex(0xffb04a, 0.9f));
      break;
    }
    case 5: {  // night city
      Stars(c, 140, 50, 450);
      c.Fill(Circle(1250, 150, 60), Hex(0xfdf6d8));
      c.Fill(Circle(1275, 135, 52), Hex(W.skyTop));
      for (int layer = 0; layer < 3; ++layer) {
        Color col = layer == 0 ? far : (layer == 1 ? mid : near);
        float base = 560.0f + static_cast<float>(layer * 70);
        // Building widths drawn until the row is full, then scaled to fill one tile exactly;
        // the row starts inside a building, so the tile's edge never falls on a wall.
        std::vector<float> widths, heights;
        for (float sum = 0; sum < kBgW;) {
          widths.push_back(rng.Range(70, 150));
          heights.push_back(rng.Range(120, 320) - static_cast<float>(layer * 40));
          sum += widths.back();
        }
        float total = 0;
        for (float bw : widths) total += bw;
        float x = -widths.front() * 0.5f * kBgW / total;
        for (size_t k = 0; k < widths.size(); ++k) {
          const float bw = widths[k] * kBgW / total, bh = heights[k];
          std::vector<Vec> lit;
          for (float wy = base - bh + 16; wy < base + 20; wy += 26)
            for (float wx = x + 12; wx < x + bw - 24; wx += 22)
              if (rng.Next() % 3 == 0) lit.push_back({wx, wy});
          Tiled([&](float dx) {
            c.Fill(RoundRect(x + dx, base - bh, x + dx + bw - 8, kBgH + 10.0f, 3), col);
            for (Vec win : lit)
              c.Fill(RoundRect(win.x + dx, win.y, win.x + dx + 10, win.y + 14, 2),
                     Hex(0xffd86b, 0.9f - static_cast<float>(layer) * 0.2f));
          });
          x += bw;
        }
      }
      break;
    }
    case 6: {  // beach
      Sun(c, 400, 160, 75, Hex(0xfff6c0));
      for (int i = 0; i < 4; ++i)
        FillTiled(c,
                  Cloud(static_cast<float>(200 + i * 420) + rng.Range(-40, 40),
                        kCloudTop + rng.Range(0, 40), rng.Range(0.9f, 1.3f), 20 + i),
                  Color{1, 1, 1, 0.95f});
      c.Fill(RoundRect(-10, 460, kBgW + 10.0f, kBgH + 10.0f, 0), far);
      for (int i = 0; i < 30; ++i) {
        float x = rng.Range(0, kBgW), y = rng.Range(480, 600);
        FillTiled(c, Capsule({x, y}, {x + rng.Range(30, 70), y}, 4), Color{1, 1, 1, 0.6f});
      }
      Layer(c, Hills(600, 12, 0.01f, 0.0f, kBgW, kBgH, 13), mid);
      Layer(c, Hills(640, 18, 0.004f, 1.0f, kBgW, kBgH, 14), near);
      Palm(c, 1350, 660, 1.3f, Hex(0x3fae5a), Hex(0x9c7a4a));
      Palm(c, 180, 670, 1.1f, Hex(0x3fae5a), Hex(0x9c7a4a));
      break;
    }
    case 7: {  // autumn forest
      Sun(c, 1200, 200, 80, Hex(0xfff0c8));
      Layer(c, Hills(440, 60, 0.005f, 0.4f, kBgW, kBgH, 15), far);
      const unsigned leaves[4] = {0xe86a2e, 0xf2a93b, 0xc9402e, 0xe8c44a};
      for (int i = 0; i < 9; ++i) {
        const float x = static_cast<float>(60 + i * 185) + rng.Range(-30, 30),
                    s = rng.Range(0.9f, 1.2f);
        Tiled([&](float dx) { RoundTree(c, x + dx, 570, s, Hex(leaves[i % 4])); });
      }
      Layer(c, Hills(580, 40, 0.006f, 1.4f, kBgW, kBgH, 16), mid);
      Layer(c, Hills(670, 30, 0.005f, 2.9f, kBgW, kBgH, 17), near);
      for (int i = 0; i < 40; ++i) {
        float x = rng.Range(0, kBgW), y = rng.Range(0, 720);
        FillTiled(c, Leaf({x, y}, {x + 14, y + rng.Range(-8, 8)}, 8), Hex(leaves[i % 4]));
      }
      break;
    }
    default: {  // space
      Stars(c, 320, 90, kBgH);
      for (int i = 0; i < 5; ++i)
        FillTiled(c, Circle(rng.Range(100, 1500), rng.Range(100, 600), rng.Range(120, 220)),
                  Color{0.6f, 0.3f, 0.8f, 0.08f});
      c.Fill(Circle(1250, 220, 90), Hex(0xf08a6b));
      c.Fill(Intersect(Circle(1250, 220, 90), Circle(1280, 200, 90)), Hex(0xf7b08f));
      c.Fill(Subtract(
                 Transform(Arc(1250, 220, 140, 10, 0, 2 * kPi - 0.01f), 1250, 220, 1, 0.3f, -0.3f),
                 Intersect(Circle(1250, 220, 92), RoundRect(0, 0, kBgW, 220, 0))),
             Hex(0xffe0b0));
      c.Fill(Circle(300, 180, 40), Hex(0x6bd6f0));
      c.Fill(Intersect(Circle(300, 180, 40), Circle(315, 170, 40)), Hex(0xa8ecff));
      Layer(c, Hills(660, 40, 0.004f, 1.0f, kBgW, kBgH, 18), mid);
      for (int i = 0; i < 10; ++i)
        FillTiled(
            c,
            Ellipse(rng.Range(0, kBgW), rng.Range(690, 780), rng.Range(20, 50), rng.Range(6, 12)),
            Shade(mid, -0.2f));
      break;
    }
  }
  return c.Resolve();
}

}  // namespace

// Hands out the colours the ground strip is painted with, so other drawing can match it. The order
// is soil, pebble, top, dark top, which differs from the order in World. The index must be 0 to 8.
GroundColours WorldGround(int w) {
  const World& W = kWorlds[w];
  return {Hex(W.soil), Hex(W.pebble), Hex(W.groundTop), Hex(W.groundTopDark)};
}

namespace {

// 100 x 10 unit ground strip at 20 px per unit: a lip of the world's top colour over soil. The
// surface line is the strip's top edge, so pieces resting on the ground's collider (its top
// is the picture's top) stand on the drawn line; everything that crosses a side edge comes
// back in at the other, so strips laid side by side show no seam.
Image Ground(int w) {
  const World& W = kWorlds[w];
  const int gw = 2000, gh = 200;
  Canvas c(gw, gh, 2);
  Rng rng(2000 + w);
  auto tiled = [&](const Shape& s, Color col) {
    for (float dx : {-static_cast<float>(gw), 0.0f, static_cast<float>(gw)})
      c.Fill(Offset(s, dx, 0), col);
  };
  c.Fill(RoundRect(-10, 10, gw + 10.0f, gh + 10.0f, 0), Hex(W.soil));
  for (int i = 0; i < 140; ++i) {
    float x = rng.Range(0, gw), y = rng.Range(50, gh);
    float r = rng.Range(5, 12);
    tiled(Ellipse(x, y + 2, r, r * 0.6f), Shade(Hex(W.soil), -0.2f));
    tiled(Ellipse(x, y, r, r * 0.6f), Hex(W.pebble));
  }
  c.Fill(RoundRect(-10, -10, gw + 10.0f, 40, 0), Ink());
  c.Fill(RoundRect(-10, 4, gw + 10.0f, 34, 0), Hex(W.groundTop));
  c.Fill(RoundRect(-10, 24, gw + 10.0f, 34, 0), Hex(W.groundTopDark));
  for (int i = 0; i < 60; ++i) {
    float x = static_cast<float>(i * gw) / 60.0f + rng.Range(-6, 6);
    tiled(Ellipse(x + 16, 34, 14, 7), Ink());
    tiled(Ellipse(x + 16, 32, 12, 5.5f), Hex(W.groundTopDark));
  }
  return c.Resolve();
}

// Samples an image with bilinear filtering, `scale` image pixels per output pixel.
Paint SampleImage(const Image& img, float ox, float oy, float scale) {
  return [&img, ox, oy, scale](float x, float y) {
    float u = std::clamp((x - ox) * scale, 0.0f, static_cast<float>(img.w) - 1.001f);
    float v = std::clamp((y - oy) * scale, 0.0f, static_cast<float>(img.h) - 1.001f);
    int iu = static_cast<int>(u), iv = static_cast<int>(v);
    float fu = u - static_cast<float>(iu), fv = v - static_cast<float>(iv);
    auto at = [&](int a, int b, int ch) {
      return img.rgba[(static_cast<size_t>(b) * img.w + a) * 4 + ch] / 255.0f;
    };
    float out[4];
    for (int ch = 0; ch < 4; ++ch) {
      float top = at(iu, iv, ch) * (1 - fu) + at(iu + 1, iv, ch) * fu;
      float bot = at(iu, iv + 1, ch) * (1 - fu) + at(iu + 1, iv + 1, ch) * fu;
      out[ch] = top * (1 - fv) + bot * fv;
    }
    return Color{out[0], out[1], out[2], out[3]};
  };
}

Image WorldCard(int w, const Image& bg) {
  Canvas c(360, 240);
  Shape frame = RoundRect(4, 4, 356, 236, 26);
  c.Fill(Grow(frame, 0), Ink());
  Shape inner = RoundRect(12, 12, 348, 228, 20);
  float scale = static_cast<float>(bg.h) / 216.0f;
  float ox = 180 - static_cast<float>(bg.w) / scale * 0.5f;
  c.Fill(inner, SampleImage(bg, ox, 12, scale));
  c.Fill(Intersect(inner, RoundRect(0, 12, 360, 60, 0)), Color{1, 1, 1, 0.18f});
  // Number badge; the world's name and star count are labels drawn by the menu.
  c.Fill(Circle(60, 180, 38), Ink());
  c.Fill(Circle(60, 180, 32), Hex(0xffd23f));
  Text(c, std::to_string(w + 1), 60, 180, 40, Solid(Hex(0x2b1d33)), 0, Ink());
  return c.Resolve();
}

}  // namespace

void DrawWorlds(Catalog& cat) {
  SpriteMeta world;
  // At 20 px per unit the 1600 x 800 backdrop measures 80 x 40 units and the 2000 x 200 strip 100
  // x 10, the sizes quoted in the descriptions. Changing a canvas size means updating those texts
  // too.
  world.pixelsPerUnit = 20;
  SpriteMeta widget;
  widget.widget = true;
  for (int w = 0; w < 9; ++w) {
    std::string n = std::to_string(w + 1);
    // Kept in a local because the card samples it by reference further down, which also avoids
    // painting the backdrop twice.
    Image bg = Background(w);
    cat.Sprite("backgrounds/world" + n, bg,
               std::string("background of world ") + n + " (" + kWorlds[w].theme + "), 80 x 40",
               world);
    cat.Sprite("grounds/world" + n, Ground(w),
               std::string("ground strip of world ") + n +
                   ", 100 x 10, its surface line along its top edge",
               world);
    cat.Sprite("ui/world_card_" + n, WorldCard(w, bg), std::string("world-select card ") + n,
               widget);
  }
}

}  // namespace asset_gen
