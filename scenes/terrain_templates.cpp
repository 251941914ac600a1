// Terrain templates: outlines in world units, built at (0, 0); the ground top is y = -5 and
// every piece reaches a unit below it so it never shows a gap when it has risen. Each world's
// terrain is filled with its own soil and edged along its top with that soil's lip.
#include "scenes/terrain_templates.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/template_names.h"
#include "platform/physics/collider2d.h"
#include "platform/render/polygon_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"

namespace {

// The walkable tops of the shapes a to g (template_names.h), left to right.
const std::vector<Vector2> kTops[] = {
    {{-20, -5}, {-13, -3.5f}, {-6, -5}},
    {{1, -5}, {4, -2}, {16, -2}, {19, -5}},
    {{0, -5},
     {1.5f, -2.5f},
     {4.5f, -2.5f},
     {6, -5},
     {14, -5},
     {15.5f, -2.5f},
     {18.5f, -2.5f},
     {20, -5}},
    {{2, -5}, {5, -2}, {14, -2}, {15.5f, -0.5f}, {24, -0.5f}, {26, -5}},
    {{0, -5}, {1.5f, -1.5f}, {6.5f, -1.5f}, {8, -5}, {12, -5}, {13.5f, 0}, {18.5f, 0}, {20, -5}},
    {{-20, -5}, {-17, -3}, {-11, -3}, {-8, -5}},
    {{0, -5}, {2, -3.5f}, {26, -3.5f}, {28, -5}},
};
constexpr size_t kShapes = sizeof(kTops) / sizeof(kTops[0]);
static_assert(template_names::kTerrenos.size() == 9 * kShapes,
              "a template name per world and shape");

// The soil of worlds 1 to 9: terrain/fill_<soil> and terrain/edge_<soil>.
const char* const kSoils[9] = {"earth", "sand",  "snow",   "jungle", "volcano",
                               "city",  "beach", "autumn", "moon"};

constexpr float kBottom = -6;
constexpr int kOrdenRelleno = -20, kOrdenBorde = -19;
// The edge strip is a tile 4 units long and 1 high; its lip's top lies this far above the
// strip's middle, and goes on the outline's top.
constexpr float kBordeLargo = 4, kBordeLabio = 0.22f;

// Lays the edge strip along one segment of the top, in tiles stretched to fit it exactly.
void Edge(GameObject& terrain, const Sprite* edge, Vector2 a, Vector2 b) {
  const Vector2 d = b - a;
  const float length = d.magnitude();
  if (length < 0.01f) return;
  const int tiles = std::max(1, static_cast<int>(std::lround(length / kBordeLargo)));
  const float degrees = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
  const Vector2 down = Vector2{d.y, -d.x} / length * kBordeLabio;
  for (int i = 0; i < tiles; ++i) {
    const Vector2 mid = a + d * ((static_cast<float>(i) + 0.5f) / static_cast<float>(tiles));
    GameObject* tile = GameObject::Create("Borde");
    tile->transform().SetParent(&terrain.transform(), false);
    tile->transform().SetLocalPosition({mid.x + down.x, mid.y + down.y, 0});
    tile->transform().SetLocalRotation(degrees);
    // A hair longer than its share, so neighbouring tiles overlap instead of leaving a seam.
    tile->transform().SetLocalScale(
        {length / static_cast<float>(tiles) / kBordeLargo + 0.02f, 1, 1});
    auto* sr = tile->AddComponent<SpriteRenderer>();
    sr->sprite = edge;
    sr->sortingOrder = kOrdenBorde;
  }
}

GameObject* BuildTerrain(const std::string& name, const std::vector<Vector2>& top,
                         const char* soil) {
  GameObject* go = GameObject::Create(name);
  // Counter-clockwise: bottom-left, bottom-right, then the top from right to left.
  std::vector<Vector2> ccw;
  ccw.push_back({top.front().x, kBottom});
  ccw.push_back({top.back().x, kBottom});
  for (auto it = top.rbegin(); it != top.rend(); ++it) ccw.push_back(*it);
  auto* renderer = go->AddComponent<PolygonRenderer>();
  renderer->sprite = Sprites::Get(std::string("terrain/fill_") + soil);
  renderer->SetPoints(ccw);
  renderer->sortingOrder = kOrdenRelleno;
  const Sprite* edge = Sprites::Get(std::string("terrain/edge_") + soil);
  // The ends meet the ground, whose own lip covers them.
  for (size_t i = 0; i + 1 < top.size(); ++i) Edge(*go, edge, top[i], top[i + 1]);
  auto* collider = go->AddComponent<EdgeCollider2D>();
  collider->points = top;
  return go;
}

}  // namespace

void RegisterTerrainTemplates() {
  size_t n = 0;
  for (const char* soil : kSoils) {
    for (size_t shape = 0; shape < kShapes; ++shape, ++n) {
      const std::string name(template_names::kTerrenos[n]);
      TemplateRegistry::Register(
          {name, [name, shape, soil] { return BuildTerrain(name, kTops[shape], soil); }});
    }
  }
}
