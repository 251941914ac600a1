// Terrain templates: outlines in world units, built at (0, 0); the ground top is y = -5 and
// every piece reaches a unit below it so it never shows a gap when it has risen.
#include "scenes/terrain_templates.h"

#include <string>
#include <vector>

#include "content/template_names.h"
#include "platform/physics/collider2d.h"
#include "platform/render/polygon_renderer.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"

namespace {
struct Outline {
  std::string_view name;
  std::vector<Vector2> top;  // the walkable top, left to right
};

GameObject* BuildTerrain(const Outline& outline) {
  GameObject* go = GameObject::Create(std::string(outline.name));
  const float bottom = -6;
  // Counter-clockwise: bottom-left, bottom-right, then the top from right to left.
  std::vector<Vector2> ccw;
  ccw.push_back({outline.top.front().x, bottom});
  ccw.push_back({outline.top.back().x, bottom});
  for (auto it = outline.top.rbegin(); it != outline.top.rend(); ++it) ccw.push_back(*it);
  auto* renderer = go->AddComponent<PolygonRenderer>();
  renderer->sprite = Sprites::Get("terrain/fill_earth");
  renderer->SetPoints(ccw);
  renderer->sortingOrder = -20;
  auto* edge = go->AddComponent<EdgeCollider2D>();
  edge->points = outline.top;
  return go;
}
}  // namespace

void RegisterTerrainTemplates() {
  static const Outline kOutlines[] = {
      {template_names::kTerrenoW1A, {{-20, -5}, {-13, -3.5f}, {-6, -5}}},
      {template_names::kTerrenoW1B, {{1, -5}, {4, -2}, {16, -2}, {19, -5}}},
      {template_names::kTerrenoW1C,
       {{0, -5},
        {1.5f, -2.5f},
        {4.5f, -2.5f},
        {6, -5},
        {14, -5},
        {15.5f, -2.5f},
        {18.5f, -2.5f},
        {20, -5}}},
  };
  for (const Outline& outline : kOutlines) {
    const Outline* o = &outline;
    TemplateRegistry::Register({std::string(outline.name), [o] { return BuildTerrain(*o); }});
  }
}
