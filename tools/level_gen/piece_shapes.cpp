#include "tools/level_gen/piece_shapes.h"

#include <algorithm>
#include <cmath>

#include "content/game_content.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"

namespace level_gen {

namespace {

Outline BoxOutline(Vector2 size) {
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  // The corners run anticlockwise from the lower left, so points[1].x is half the width, which for
  // a circle is its radius.
  return {{{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}, false, true};
}

Outline CircleOutline(float radius) {
  Outline o = BoxOutline({radius * 2, radius * 2});
  o.circle = true;
  return o;
}

// A fresh copy of a template; it is discarded with the scene at the next load.
GameObject* Copy(const std::vector<const Template*>& templates, size_t index) {
  if (index >= templates.size() || !templates[index]) return nullptr;
  return Instantiate(*templates[index]);
}

Outline SpriteOutline(const Sprite* sprite) {
  Outline o = BoxOutline(sprite ? sprite->worldSize() : Vector2{1, 1});
  o.solid = false;
  return o;
}

}  // namespace

Aabb Outline::Bounds(Vector2 position, Vector2 scale, float degrees) const {
  const float r = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  // The box starts inside out so that the first point sets all four sides.
  Aabb box{1e9f, 1e9f, -1e9f, -1e9f};
  // A circle's world radius follows the larger scale axis, and turning does not change it.
  const float k = std::max(std::fabs(scale.x), std::fabs(scale.y));
  for (Vector2 p : points) {
    // Scaling comes before turning, as the scale belongs to the piece's own axes. A 2 by 1 box
    // turned by 90 degrees has its corner (1, 0.5) land on (-0.5, 1), giving a box 1 wide and 2
    // high.
    Vector2 q = circle ? Vector2{p.x * k, p.y * k} : Vector2{p.x * scale.x, p.y * scale.y};
    if (!circle) q = {q.x * c - q.y * s, q.x * s + q.y * c};
    box.x0 = std::min(box.x0, position.x + q.x);
    box.x1 = std::max(box.x1, position.x + q.x);
    box.y0 = std::min(box.y0, position.y + q.y);
    box.y1 = std::max(box.y1, position.y + q.y);
  }
  return box;
}

PieceShapes ReadPieceShapes(const GameContent& content) {
  PieceShapes shapes;
  const auto& templates = content.container.prefapsObjectos;

  GameObject* bloque = Copy(templates, 0);
  auto* polygon = bloque ? bloque->GetComponent<PolygonCollider2D>() : nullptr;
  auto* circle = bloque ? bloque->GetComponent<CircleCollider2D>() : nullptr;
  for (const SpritesSo* kind : content.config.contenedorTipoBloques) {
    if (kind->polyColider && polygon) {
      shapes.bloques.push_back({polygon->points, false, true});
    } else if (kind->circleColider && circle) {
      shapes.bloques.push_back(CircleOutline(circle->radius));
    } else {
      shapes.bloques.push_back(BoxOutline(kind->boxColiderSize));
    }
  }

  // An enemy's circle takes its kind's radius at the entrance.
  for (const SpriteEnemigos* kind : content.config.contenedorTipoEnemigos) {
    if (kind->circleColider) {
      shapes.enemigos.push_back(CircleOutline(kind->circleColiderRadius));
    } else {
      shapes.enemigos.push_back(BoxOutline(kind->boxColiderSize));
    }
  }

  if (GameObject* tanque = Copy(templates, 2)) {
    const Vector3 scale = tanque->transform().localScale();
    Vector2 size{1, 1};
    if (auto* box = tanque->GetComponent<BoxCollider2D>()) size = box->size;
    shapes.tanque = BoxOutline({size.x * scale.x, size.y * scale.y});
  }

  // Decor stands on its picture; its collider (a box or a top edge) lies within it.
  for (const SpritesObjectos* kind : content.container.contenedorTipoObjectos) {
    Outline o = SpriteOutline(kind->sprite);
    o.solid = kind->boxColider || kind->edgeColider;
    shapes.objectos.push_back(o);
  }
  return shapes;
}

std::vector<Vector2> TerrainTop(const Template& terrain) {
  GameObject* copy = Instantiate(terrain);
  if (!copy) return {};
  auto* edge = copy->GetComponent<EdgeCollider2D>();
  // Without an edge collider the list is empty, which Layout treats as flat ground only.
  return edge ? edge->points : std::vector<Vector2>{};
}

}  // namespace level_gen
