#include "tools/level_gen/archetypes.h"

#include <algorithm>
#include <cmath>

namespace level_gen {

namespace {

// Lays out the blocks of one structure. Every placement that fails (an overlap, the terrain)
// marks the build as failed; the caller then rolls the layout back.
class Builder {
 public:
  explicit Builder(BuildContext& ctx) : ctx_(ctx), mark_(ctx.layout.Save()) { PickMaterials(); }

  Rng& rng() { return ctx_.rng; }
  const Recipe& recipe() const { return ctx_.recipe; }
  bool ok() const { return ok_; }
  void Fail() { ok_ = false; }
  void Abort() { ctx_.layout.Restore(mark_); }

  int boxKind() const { return main_.box; }
  int plankKind() const { return plank_; }
  // The plank's hanging look for a kinematic shelf (the plank itself when it has none).
  int shelfKind() const {
    const auto it = ctx_.plan.shelves.find(plank_);
    return it == ctx_.plan.shelves.end() ? plank_ : it->second;
  }
  int triangleKind() const { return triangle_; }
  int glassKind() const { return glass_; }
  int ballKind() const { return ball_; }
  float plankLength() const { return plankLength_; }
  float plankThickness() const { return plankThickness_; }

  // A box with its bottom at y; returns its top. Wood shows its brace turned any way; a kind
  // with a top and a bottom (kinds.json: upright) stays as drawn.
  float Box(int kind, float cx, float y) {
    const float turn = kind == main_.box && !ctx_.plan.upright.count(kind)
                           ? 90.0f * static_cast<float>(rng().Int(0, 3))
                           : 0;
    return Top(ctx_.layout.AddBlock(kind, cx, y, {1, 1}, turn), y);
  }
  // A plank lying from x0 to x1 on y; returns its top.
  float Beam(float x0, float x1, float y) {
    const float length = x1 - x0;
    return Top(ctx_.layout.AddBlock(plank_, (x0 + x1) * 0.5f, y, {length / plankLength_, 1}, 0), y);
  }
  // A plank standing on end, `height` tall; returns its top.
  float Post(float cx, float y, float height) {
    return Top(ctx_.layout.AddBlock(plank_, cx, y, {height / plankLength_, 1}, 90), y);
  }
  // A right triangle with its flat side down; slopeRight: the slope falls to the right.
  float Triangle(float cx, float y, bool slopeRight) {
    return Top(ctx_.layout.AddBlock(triangle_, cx, y, {1, 1}, slopeRight ? 0.0f : 90.0f), y);
  }
  float Ball(float cx, float y) { return Top(ctx_.layout.AddBlock(ball_, cx, y, {1, 1}, 0), y); }

  // Two columns of `height` boxes standing on y, centred at xLeft and xRight; returns the
  // higher top.
  float Columns(float xLeft, float xRight, float y, int height) {
    float left = y, right = y;
    for (int i = 0; i < height; ++i) {
      left = Box(main_.box, xLeft, left);
      right = Box(main_.box, xRight, right);
    }
    return std::max(left, right);
  }
  // A pillar `height` tall of stacked boxes, or a post when `post`; returns its top.
  float Pillar(float cx, float y, int height, bool post) {
    if (post) return Post(cx, y, static_cast<float>(height));
    for (int i = 0; i < height; ++i) y = Box(main_.box, cx, y);
    return y;
  }
  float PillarWidth(bool post) const { return post ? plankThickness_ : 1.0f; }
  // Posts need a plank and look odd below two units.
  bool CanPost(int height) const { return plank_ >= 0 && height >= 2; }

  // Planks over a row of pillars: each joint lies on the middle of a pillar, the two ends are
  // flush with the outer pillars. Returns the deck's top.
  float Deck(const std::vector<float>& pillars, float halfWidth, float y) {
    float top = y;
    for (size_t i = 0; i + 1 < pillars.size(); ++i) {
      const float a = i == 0 ? pillars[i] - halfWidth : pillars[i];
      const float b = i + 2 == pillars.size() ? pillars[i + 1] + halfWidth : pillars[i + 1];
      top = Beam(a, b, y);
    }
    return top;
  }

  // A cap on a roof from x0 to x1 at y: ramparts of triangles or boxes at both ends. Returns
  // the free top between them.
  Spot Cap(float x0, float x1, float y) {
    if (x1 - x0 < 3) return {(x0 + x1) * 0.5f, y, x1 - x0, 10};
    const double look = rng().Unit();
    if (triangle_ >= 0 && look < 0.5) {
      Triangle(x0 + 0.5f, y, false);
      Triangle(x1 - 0.5f, y, true);
    } else if (ball_ >= 0 && look < 0.75) {
      Ball(x0 + 0.5f, y);
      Ball(x1 - 0.5f, y);
    } else {
      Box(main_.box, x0 + 0.5f, y);
      Box(main_.box, x1 - 0.5f, y);
    }
    return {(x0 + x1) * 0.5f, y + Layout::kRestGap, x1 - x0 - 2, 10};
  }

 private:
  float Top(const std::optional<Aabb>& box, float y) {
    if (!box) {
      ok_ = false;
      return y + 1;
    }
    return box->y1;
  }

  // The main material by the recipe's weights among those with boxes; planks, triangles,
  // glass and ice from the recipe's other materials when the main one has none.
  void PickMaterials() {
    std::vector<const Material*> mats;
    std::vector<double> weights;
    for (const auto& [name, weight] : ctx_.recipe.materials) {
      const Material& m = ctx_.plan.materials.at(name);
      if (m.box < 0) continue;
      mats.push_back(&m);
      weights.push_back(name == "glass" ? weight * 0.3 : weight);
    }
    if (!mats.empty()) main_ = *mats[ctx_.rng.Weighted(weights)];
    // The main material's own piece most of the time, else one of the recipe's by weight.
    auto pick = [&](int Material::*field, int own) {
      if (own >= 0 && ctx_.rng.Chance(0.7)) return own;
      std::vector<int> kinds;
      std::vector<double> w;
      for (const auto& [name, weight] : ctx_.recipe.materials) {
        if (int k = ctx_.plan.materials.at(name).*field; k >= 0) {
          kinds.push_back(k);
          w.push_back(weight);
        }
      }
      return kinds.empty() ? own : kinds[ctx_.rng.Weighted(w)];
    };
    plank_ = pick(&Material::plank, main_.plank);
    triangle_ = pick(&Material::triangle, main_.triangle);
    ball_ = pick(&Material::ball, main_.ball);
    glass_ = ctx_.recipe.materials.count("glass") ? ctx_.plan.materials.at("glass").box : -1;
    if (plank_ >= 0) {
      const Aabb b =
          ctx_.layout.shapes().bloques.at(static_cast<size_t>(plank_)).Bounds({0, 0}, {1, 1}, 0);
      plankLength_ = b.width();
      plankThickness_ = b.height();
    }
  }

  BuildContext& ctx_;
  Layout::Mark mark_;
  bool ok_ = true;
  Material main_;
  int plank_ = -1, triangle_ = -1, glass_ = -1, ball_ = -1;
  float plankLength_ = 4, plankThickness_ = 0.5f;
};

// --- The archetypes ------------------------------------------------------------------------

// Storeys of two pillars under a plank, each storey a room; a cap on top.
bool Tower(Builder& b, Structure& s, float x0, float y, float maxWidth) {
  if (b.plankKind() < 0) return false;
  const int floors = b.rng().Int(b.recipe().floors.min, b.recipe().floors.max);
  float width = std::min(maxWidth, static_cast<float>(b.rng().Int(3, 5)));
  if (width < 3) return false;
  const float cx = x0 + width * 0.5f;
  for (int f = 0; f < floors; ++f) {
    const int height = b.rng().Int(1, 2) + (f == 0 ? b.rng().Int(0, 1) : 0);
    const bool post = b.CanPost(height) && b.rng().Chance(0.5);
    const float w = b.PillarWidth(post);
    const float half = width * 0.5f;
    b.Pillar(cx - half + w * 0.5f, y, height, post);
    const float top = b.Pillar(cx + half - w * 0.5f, y, height, post);
    s.rooms.push_back({cx, y, width - 2 * w, top - y});
    y = b.Beam(cx - half, cx + half, top);
    // Upper storeys may narrow, never below three units.
    if (width > 3 && b.rng().Chance(0.4)) width -= 1;
  }
  if (b.rng().Chance(b.recipe().capChance)) {
    s.tops.push_back(b.Cap(cx - width * 0.5f - 0.0f, cx + width * 0.5f, y));
  } else {
    s.tops.push_back({cx, y, width, 10});
  }
  return true;
}

// Rows of boxes, each one narrower and set half a box in; a chamber under a plank in the
// bottom row when it is wide enough.
bool Pyramid(Builder& b, Structure& s, float x0, float y, float maxWidth) {
  int n = std::min(static_cast<int>(std::floor(maxWidth)), b.rng().Int(4, 6));
  if (n < 3) return false;
  int row = 0;
  if (n >= 5 && b.plankKind() >= 0 && b.rng().Chance(0.6)) {
    // Chamber: two boxes either side of a two-wide room, a plank over the whole row.
    const int side = (n - 2) / 2;
    const float width = static_cast<float>(2 * side + 2);
    float top = y;
    for (int i = 0; i < side; ++i) {
      b.Box(b.boxKind(), x0 + 0.5f + static_cast<float>(i), y);
      top = b.Box(b.boxKind(), x0 + width - 0.5f - static_cast<float>(i), y);
    }
    s.rooms.push_back({x0 + width * 0.5f, y, 2, top - y});
    y = b.Beam(x0, x0 + width, top);
    n = static_cast<int>(width) - 1;
    x0 += 0.5f;
    row = 1;
  }
  const int rows = std::min(n, b.rng().Int(2, 4));
  for (int r = 0; r < rows && n >= 1; ++r, ++row) {
    float top = y;
    for (int i = 0; i < n; ++i) {
      const bool glass = b.glassKind() >= 0 && b.rng().Chance(b.recipe().glassChance * 0.5);
      top = b.Box(glass ? b.glassKind() : b.boxKind(), x0 + 0.5f + static_cast<float>(i), y);
    }
    if (r + 1 == rows || n == 1) {
      s.tops.push_back({x0 + static_cast<float>(n) * 0.5f, top, static_cast<float>(n), 10});
    }
    y = top;
    x0 += 0.5f;
    n -= 1;
  }
  return true;
}

// Two or three pillars under a deck of planks; rooms under the deck, a walk on it.
bool Bridge(Builder& b, Structure& s, float x0, float y, float maxWidth) {
  if (b.plankKind() < 0) return false;
  int pillars = b.rng().Int(2, 3);
  const float span = b.rng().Range(3.5f, 4.5f);
  while (pillars > 2 && static_cast<float>(pillars - 1) * span + 1 > maxWidth) --pillars;
  const float width = static_cast<float>(pillars - 1) * span + 1;
  if (width > maxWidth || (pillars == 2 ? span + 1 : span + 0.5f) > b.plankLength() * 1.5f)
    return false;
  const int height = b.rng().Int(2, 3);
  std::vector<float> xs;
  float top = y;
  for (int i = 0; i < pillars; ++i) {
    xs.push_back(x0 + 0.5f + static_cast<float>(i) * span);
    top = b.Pillar(xs.back(), y, height, false);
  }
  for (int i = 0; i + 1 < pillars; ++i)
    s.rooms.push_back({(xs[i] + xs[i + 1]) * 0.5f, y, span - 1, top - y});
  const float deck = b.Deck(xs, 0.5f, top);
  s.tops.push_back({x0 + width * 0.5f, deck, width, 10});
  return true;
}

// Walls of boxes, one or two thick, under a roof plank; a window of glass in the front wall.
bool Bunker(Builder& b, Structure& s, float x0, float y, float maxWidth) {
  if (b.plankKind() < 0) return false;
  const int thick = maxWidth >= 6 && b.rng().Chance(0.4) ? 2 : 1;
  const float width = std::min(maxWidth, b.rng().Range(4.0f, 5.5f) + (thick == 2 ? 1.5f : 0));
  if (width - 2 * static_cast<float>(thick) < 1.6f || width > b.plankLength() * 1.5f) return false;
  const int height = b.rng().Int(1, 2);
  const bool window = b.glassKind() >= 0 && height == 2 && b.rng().Chance(0.6);
  float top = y;
  for (int t = 0; t < thick; ++t) {
    const float left = x0 + 0.5f + static_cast<float>(t);
    const float right = x0 + width - 0.5f - static_cast<float>(t);
    float ly = y, ry = y;
    for (int i = 0; i < height; ++i) {
      const bool pane = window && t == thick - 1 && i == height - 1;
      ly = b.Box(pane ? b.glassKind() : b.boxKind(), left, ly);
      ry = b.Box(b.boxKind(), right, ry);
    }
    top = std::max(ly, ry);
  }
  s.rooms.push_back({x0 + width * 0.5f, y, width - 2 * static_cast<float>(thick), top - y});
  const float roof = b.Beam(x0, x0 + width, top);
  if (b.rng().Chance(b.recipe().capChance)) {
    s.tops.push_back(b.Cap(x0, x0 + width, roof));
  } else {
    s.tops.push_back({x0 + width * 0.5f, roof, width, 10});
  }
  return true;
}

// A facade of bays three wide, one or two storeys: each bay a room behind box pillars.
bool Wall(Builder& b, Structure& s, float x0, float y, float maxWidth) {
  if (b.plankKind() < 0) return false;
  int bays = b.rng().Int(2, 3);
  const float span = 3;
  while (bays > 1 && static_cast<float>(bays) * span + 1 > maxWidth) --bays;
  if (bays < 2) return false;
  const float width = static_cast<float>(bays) * span + 1;
  const int floors = std::clamp(b.rng().Int(b.recipe().floors.min, b.recipe().floors.max), 1, 2);
  std::vector<float> xs;
  for (int i = 0; i <= bays; ++i) xs.push_back(x0 + 0.5f + static_cast<float>(i) * span);
  for (int f = 0; f < floors; ++f) {
    const int height = b.rng().Int(1, 2);
    float top = y;
    for (float x : xs) top = b.Pillar(x, y, height, false);
    for (int i = 0; i < bays; ++i)
      s.rooms.push_back({(xs[i] + xs[i + 1]) * 0.5f, y, span - 1, top - y});
    y = b.Deck(xs, 0.5f, top);
  }
  s.tops.push_back({x0 + width * 0.5f, y, width, 10});
  return true;
}

// Kinematic shelves in the air, staggered, each carrying a small stack or a room. Only of a
// plank that has a hanging kind: a plain plank in the air reads as floating.
bool Shelves(Builder& b, Structure& s, float x0, float y, float maxWidth, Layout& layout) {
  if (b.plankKind() < 0 || b.shelfKind() == b.plankKind()) return false;
  const int count = maxWidth >= 7 ? b.rng().Int(1, 2) : 1;
  float x = x0;
  float height = y + b.rng().Range(3.0f, 5.0f);
  for (int i = 0; i < count; ++i) {
    const float length = std::min(maxWidth - (x - x0), b.rng().Range(3.0f, 4.0f));
    if (length < 3) break;
    auto shelf = layout.AddBlock(b.shelfKind(), x + length * 0.5f, height,
                                 {length / b.plankLength(), 1}, 0, true);
    if (!shelf) {
      b.Fail();
      return false;
    }
    const float top = shelf->y1;
    if (b.rng().Chance(0.5)) {
      // A room of two boxes under a short plank.
      b.Box(b.boxKind(), x + 0.5f, top);
      const float roofY = b.Box(b.boxKind(), x + length - 0.5f, top);
      s.rooms.push_back({x + length * 0.5f, top, length - 2, roofY - top});
      const float roof = b.Beam(x, x + length, roofY);
      s.tops.push_back({x + length * 0.5f, roof, length, 10});
    } else {
      const float stack = b.Box(b.boxKind(), x + 0.5f, top);
      s.tops.push_back({x + 0.5f, stack, 1, 10});
      s.tops.push_back({x + (length + 1) * 0.5f, top, length - 1.2f, 10});
    }
    x += length + b.rng().Range(1.0f, 2.0f);
    height += b.rng().Range(-1.5f, 2.0f);
  }
  return true;
}

// A column of boxes with an open top; the simplest thing to knock over.
bool Stack(Builder& b, Structure& s, float x0, float y, float maxWidth) {
  if (maxWidth < 1) return false;
  const int height = b.rng().Int(1, 3);
  float top = y;
  for (int i = 0; i < height; ++i) top = b.Box(b.boxKind(), x0 + 0.5f, top);
  s.tops.push_back({x0 + 0.5f, top, 1, 10});
  return true;
}

// Open ground: the enemy stands in the open (first lessons), maybe beside a box.
bool Open(Builder&, Structure& s, float x0, float y, float maxWidth) {
  if (maxWidth < 2) return false;
  s.rooms.push_back({x0 + 1, y, 2, 10});
  return true;
}

// --- Tall archetypes: they reach up into the view rather than along the ground ------------

// Storeys of posts under planks, each storey two to four units high: a tall frame whose rooms
// stand one above the other, the top one under a cap.
bool Frame(Builder& b, Structure& s, float x0, float y, float maxWidth) {
  if (b.plankKind() < 0) return false;
  const float width = std::min({maxWidth, b.plankLength(), b.rng().Range(3.0f, 4.2f)});
  if (width < 3) return false;
  const int storeys = b.rng().Int(2, 3);
  const float cx = x0 + width * 0.5f, post = b.PillarWidth(true);
  for (int f = 0; f < storeys; ++f) {
    const float height = static_cast<float>(b.rng().Int(2, f == 0 ? 4 : 3));
    b.Post(cx - width * 0.5f + post * 0.5f, y, height);
    const float top = b.Post(cx + width * 0.5f - post * 0.5f, y, height);
    s.rooms.push_back({cx, y, width - 2 * post, top - y});
    y = b.Beam(cx - width * 0.5f, cx + width * 0.5f, top);
  }
  s.tops.push_back(b.rng().Chance(b.recipe().capChance) ? b.Cap(x0, x0 + width, y)
                                                        : Spot{cx, y, width, 10});
  return true;
}

// A bunker raised on stilts: two or three tall posts under a deck, walls of boxes and a roof
// on it. The room is high up; knock the stilts out and it all comes down.
bool Stilts(Builder& b, Structure& s, float x0, float y, float maxWidth) {
  if (b.plankKind() < 0) return false;
  const float width = std::min({maxWidth, b.plankLength(), b.rng().Range(3.6f, 4.4f)});
  if (width < 3.6f) return false;
  const float height = static_cast<float>(b.rng().Int(3, 5)), post = b.PillarWidth(true);
  std::vector<float> xs = {x0 + post * 0.5f, x0 + width - post * 0.5f};
  if (b.rng().Chance(0.4)) xs.insert(xs.begin() + 1, x0 + width * 0.5f);
  float top = y;
  for (float x : xs) top = b.Post(x, y, height);
  for (size_t i = 0; i + 1 < xs.size(); ++i)
    s.rooms.push_back({(xs[i] + xs[i + 1]) * 0.5f, y, xs[i + 1] - xs[i] - post, top - y});
  const float deck = b.Beam(x0, x0 + width, top);
  const float walls = b.Columns(x0 + 0.5f, x0 + width - 0.5f, deck, b.rng().Int(1, 2));
  s.rooms.push_back({x0 + width * 0.5f, deck, width - 2, walls - deck});
  const float roof = b.Beam(x0, x0 + width, walls);
  s.tops.push_back({x0 + width * 0.5f, roof, width, 10});
  return true;
}

// A column two boxes wide and five to seven high, with a room cut into its foot under a
// plank when the material has one; its top carries what stands on it.
bool Spire(Builder& b, Structure& s, float x0, float y, float maxWidth) {
  if (maxWidth < 2) return false;
  const int height = b.rng().Int(5, 7);
  float top = y;
  int row = 0;
  if (b.plankKind() >= 0 && maxWidth >= 3.2f && b.plankLength() >= 3.2f && b.rng().Chance(0.5)) {
    // Feet of two boxes each with a gap between them, bridged by a plank.
    const float width = std::min(maxWidth, 3.2f);
    const float feet = b.Columns(x0 + 0.5f, x0 + width - 0.5f, y, 2);
    s.rooms.push_back({x0 + width * 0.5f, y, width - 2, feet - y});
    top = b.Beam(x0, x0 + width, feet);
    x0 += (width - 2) * 0.5f;
    row = 2;
  }
  for (; row < height; ++row) {
    b.Box(b.boxKind(), x0 + 0.5f, top);
    top = b.Box(b.boxKind(), x0 + 1.5f, top);
  }
  s.tops.push_back({x0 + 1, top, 2, 10});
  return true;
}

// Two columns of boxes four to six high with a plank across their tops: a gate with a tall
// room under its lintel and a walk on it.
bool Gate(Builder& b, Structure& s, float x0, float y, float maxWidth) {
  if (b.plankKind() < 0) return false;
  const float width = std::min({maxWidth, b.plankLength(), b.rng().Range(3.2f, 4.0f)});
  if (width < 3.2f) return false;
  const float columns = b.Columns(x0 + 0.5f, x0 + width - 0.5f, y, b.rng().Int(4, 6));
  s.rooms.push_back({x0 + width * 0.5f, y, width - 2, columns - y});
  const float lintel = b.Beam(x0, x0 + width, columns);
  s.tops.push_back(b.rng().Chance(b.recipe().capChance)
                       ? b.Cap(x0, x0 + width, lintel)
                       : Spot{x0 + width * 0.5f, lintel, width, 10});
  return true;
}

// Bunkers stacked one on another, each a room between walls of boxes under a plank, the upper
// ones narrower: a keep of two or three floors.
bool Keep(Builder& b, Structure& s, float x0, float y, float maxWidth) {
  if (b.plankKind() < 0) return false;
  float width = std::min({maxWidth, b.plankLength(), b.rng().Range(4.0f, 4.6f)});
  if (width < 4) return false;
  const int floors = b.rng().Int(2, 3);
  for (int f = 0; f < floors && width >= 3; ++f) {
    const float walls = b.Columns(x0 + 0.5f, x0 + width - 0.5f, y, b.rng().Int(1, 2));
    s.rooms.push_back({x0 + width * 0.5f, y, width - 2, walls - y});
    y = b.Beam(x0, x0 + width, walls);
    const float inset = b.rng().Chance(0.5) ? 0.5f : 0.0f;
    x0 += inset;
    width -= 2 * inset;
  }
  s.tops.push_back({x0 + width * 0.5f, y, width, 10});
  return true;
}

// A castle for a finale: a ground floor of box pillars under a deck, two or three bays each a
// room; on the deck a keep of two floors in the middle and a turret of boxes at either end,
// each turret under a cap. Knock out a bay's pillars and the keep comes down on it.
bool Citadel(Builder& b, Structure& s, float x0, float y, float maxWidth) {
  if (b.plankKind() < 0) return false;
  constexpr float kSpan = 3, kKeepWidth = 4;
  const int bays = maxWidth >= 3 * kSpan + 1 ? b.rng().Int(2, 3) : 2;
  const float width = static_cast<float>(bays) * kSpan + 1;
  if (width > maxWidth) return false;
  std::vector<float> xs;
  for (int i = 0; i <= bays; ++i) xs.push_back(x0 + 0.5f + static_cast<float>(i) * kSpan);
  const int height = b.rng().Int(1, 2);
  float top = y;
  for (float x : xs) top = b.Pillar(x, y, height, false);
  for (int i = 0; i < bays; ++i)
    s.rooms.push_back({(xs[i] + xs[i + 1]) * 0.5f, y, kSpan - 1, top - y});
  const float deck = b.Deck(xs, 0.5f, top);
  // Turrets at the ends of the deck, a cap of triangles or balls on each when the material
  // has them.
  const int turret = b.rng().Int(2, 3);
  for (float x : {x0 + 0.5f, x0 + width - 0.5f}) {
    float t = deck;
    for (int i = 0; i < turret; ++i) t = b.Box(b.boxKind(), x, t);
    if (b.triangleKind() >= 0) {
      b.Triangle(x, t, x > x0 + width * 0.5f);
    } else if (b.ballKind() >= 0) {
      b.Ball(x, t);
    }
  }
  // The keep.
  const float kx0 = x0 + (width - kKeepWidth) * 0.5f;
  float ky = deck;
  for (int f = 0; f < 2; ++f) {
    const float walls = b.Columns(kx0 + 0.5f, kx0 + kKeepWidth - 0.5f, ky, b.rng().Int(1, 2));
    s.rooms.push_back({kx0 + kKeepWidth * 0.5f, ky, kKeepWidth - 2, walls - ky});
    ky = b.Beam(kx0, kx0 + kKeepWidth, walls);
  }
  s.tops.push_back(b.rng().Chance(b.recipe().capChance)
                       ? b.Cap(kx0, kx0 + kKeepWidth, ky)
                       : Spot{kx0 + kKeepWidth * 0.5f, ky, kKeepWidth, 10});
  return true;
}

}  // namespace

const std::vector<std::string>& ArchetypeNames() {
  static const std::vector<std::string> names = {
      "tower", "pyramid", "bridge", "bunker", "wall", "shelves", "split",  "stack",
      "open",  "frame",   "stilts", "spire",  "gate", "keep",    "citadel"};
  return names;
}

std::optional<Structure> BuildArchetype(const std::string& name, BuildContext& ctx, float x0,
                                        float y, float maxWidth) {
  Builder b(ctx);
  Structure s;
  s.archetype = name;
  const size_t before = ctx.layout.placed().size();
  bool built = false;
  if (name == "tower") {
    built = Tower(b, s, x0, y, maxWidth);
  } else if (name == "pyramid") {
    built = Pyramid(b, s, x0, y, maxWidth);
  } else if (name == "bridge") {
    built = Bridge(b, s, x0, y, maxWidth);
  } else if (name == "bunker") {
    built = Bunker(b, s, x0, y, maxWidth);
  } else if (name == "wall") {
    built = Wall(b, s, x0, y, maxWidth);
  } else if (name == "shelves") {
    built = Shelves(b, s, x0, y, maxWidth, ctx.layout);
  } else if (name == "stack") {
    built = Stack(b, s, x0, y, maxWidth);
  } else if (name == "open") {
    built = Open(b, s, x0, y, maxWidth);
  } else if (name == "frame") {
    built = Frame(b, s, x0, y, maxWidth);
  } else if (name == "stilts") {
    built = Stilts(b, s, x0, y, maxWidth);
  } else if (name == "spire") {
    built = Spire(b, s, x0, y, maxWidth);
  } else if (name == "gate") {
    built = Gate(b, s, x0, y, maxWidth);
  } else if (name == "keep") {
    built = Keep(b, s, x0, y, maxWidth);
  } else if (name == "citadel") {
    built = Citadel(b, s, x0, y, maxWidth);
  } else if (name == "split") {
    // Two small halves with a tank on the ground between them: its blast reaches both.
    const float half = (maxWidth - 1.5f) * 0.5f;
    if (half < 3) return std::nullopt;
    static const char* kHalves[] = {"tower", "bunker"};
    auto left = BuildArchetype(kHalves[ctx.rng.Int(0, 1)], ctx, x0, y, std::min(half, 4.0f));
    if (!left) return std::nullopt;
    const float gapX = left->box.x1 + 0.75f + Layout::kRestGap;
    auto tank = ctx.layout.AddTank(gapX, y, 0);
    auto right = tank ? BuildArchetype(kHalves[ctx.rng.Int(0, 1)], ctx, gapX + 0.75f, y,
                                       std::min(half, 4.0f))
                      : std::nullopt;
    if (!right) {
      b.Abort();
      return std::nullopt;
    }
    s.rooms = left->rooms;
    s.rooms.insert(s.rooms.end(), right->rooms.begin(), right->rooms.end());
    s.tops = left->tops;
    s.tops.insert(s.tops.end(), right->tops.begin(), right->tops.end());
    built = true;
  }
  if (!built || !b.ok() || ctx.layout.placed().size() == before) {
    b.Abort();
    if (name != "open" || !built) return std::nullopt;
  }
  // The structure's box: every piece it added (an open spot has none: its room).
  if (ctx.layout.placed().size() > before) {
    s.box = ctx.layout.placed()[before].box;
    for (size_t i = before; i < ctx.layout.placed().size(); ++i) {
      const Aabb& p = ctx.layout.placed()[i].box;
      s.box = {std::min(s.box.x0, p.x0), std::min(s.box.y0, p.y0), std::max(s.box.x1, p.x1),
               std::max(s.box.y1, p.y1)};
    }
  } else {
    s.box = {x0, y, x0 + 2, y + 1};
  }
  return s;
}

}  // namespace level_gen
