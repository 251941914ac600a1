// Pieces stand on the ground that is drawn: after every shipped level has settled, the lowest
// point of each block, enemy and tank resting on the ground (or on a terrain piece) lies on
// the drawn surface line within 2 px of a 1080p screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/polygon_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/scene/transform.h"
#include "solver/stability.h"
#include "tests/screens/game_fixture.h"

namespace {

float WorldY(const Transform& t, Vector2 local) {
  return t.TransformPoint({local.x, local.y, 0}).y;
}

bool Solid(const Collider2D* c) {
  return c && c->enabled() && !c->isTrigger && c->HasShape();
}

// The lowest point of a piece's solid shapes, world units (+inf without one).
float Lowest(const GameObject& piece) {
  const Transform& t = piece.transform();
  float low = std::numeric_limits<float>::infinity();
  if (const auto* box = piece.GetComponent<BoxCollider2D>(); Solid(box)) {
    const Vector2 h = box->size * 0.5f, o = box->offset;
    for (Vector2 k : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}})
      low = std::min(low, WorldY(t, {o.x + k.x * h.x, o.y + k.y * h.y}));
  }
  if (const auto* circle = piece.GetComponent<CircleCollider2D>(); Solid(circle)) {
    const Vector3 s = t.lossyScale();
    low = std::min(
        low, WorldY(t, circle->offset) - circle->radius * std::max(std::abs(s.x), std::abs(s.y)));
  }
  if (const auto* polygon = piece.GetComponent<PolygonCollider2D>(); Solid(polygon))
    for (Vector2 p : polygon->points) low = std::min(low, WorldY(t, p + polygon->offset));
  return low;
}

// Where the ground's picture starts: the first row of its middle column that is mostly opaque,
// from the top, in world units.
float DrawnGroundLine(const SpriteRenderer& ground) {
  const Sprite& sprite = *ground.sprite;
  SDL_Surface* pixels = Sprites::Pixels(sprite);
  EXPECT_NE(pixels, nullptr) << sprite.name;
  if (!pixels) return 0;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ABGR8888, 0);
  int row = 0;
  for (; row < rgba->h; ++row) {
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) +
                    static_cast<ptrdiff_t>(row) * rgba->pitch + (rgba->w / 2) * 4;
    if (p[3] >= 128) break;
  }
  SDL_FreeSurface(rgba);
  const Transform& t = ground.transform();
  const float top = (1 - sprite.pivot.y) * sprite.worldSize().y;
  return WorldY(t, {0, top - static_cast<float>(row) / sprite.pixelsPerUnit});
}

// The drawn top of a terrain piece at world x: the outline's upper edge there, or NaN outside.
float TerrainTopAt(const PolygonRenderer& terrain, float x) {
  const Transform& t = terrain.transform();
  float top = std::numeric_limits<float>::quiet_NaN();
  const auto& pts = terrain.points();
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vector3 a = t.TransformPoint({pts[i].x, pts[i].y, 0});
    const Vector3 b =
        t.TransformPoint({pts[(i + 1) % pts.size()].x, pts[(i + 1) % pts.size()].y, 0});
    if (a.x == b.x || x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
    const float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    if (std::isnan(top) || y > top) top = y;
  }
  return top;
}

class GroundLine : public GameTest {};

TEST_F(GroundLine, RestingPiecesStandOnTheDrawnGroundInEveryLevel) {
  Screen::SetSize(1920, 1080);
  const auto levels = static_cast<int>(Content::Get()->container.niveles.size());
  ASSERT_GT(levels, 0);
  for (int level = 1; level <= levels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    CheckLevelStability(level);  // opens the level and lets it settle
    const CanvasGameManager* gm = CanvasGameManager::gm;
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->suelo, nullptr);
    const float drawn = DrawnGroundLine(*gm->suelo);
    const auto* groundBox = gm->suelo->gameObject().GetComponent<BoxCollider2D>();
    ASSERT_NE(groundBox, nullptr);
    const float colliderTop =
        WorldY(gm->suelo->transform(), groundBox->offset + Vector2{0, groundBox->size.y * 0.5f});
    // Two pixels of a 1080p screen at the camera's settled size.
    const float tolerance = 2.0f / Camera::main()->PixelsPerUnit();
    std::vector<const PolygonRenderer*> terrain;
    for (const GameObject* t : gm->spriteShape)
      if (t && t->activeInHierarchy())
        if (auto* r = t->GetComponent<PolygonRenderer>()) terrain.push_back(r);

    const ObjectPool& pool = *gm->objectPooling;
    int checked = 0;
    // The pieces the simulation rests: blocks, enemies and tanks (decor stands where it is
    // authored).
    for (const auto* list : {&pool.listBloques, &pool.listEnemigos, &pool.listaTanques}) {
      for (const GameObject* piece : *list) {
        if (!piece->activeInHierarchy()) continue;
        const auto* body = piece->GetComponent<Rigidbody2D>();
        if (body && body->velocity().magnitude() > kRestSpeed) continue;  // not at rest
        const float low = Lowest(*piece);
        const Vector3 at = piece->transform().position();
        if (std::abs(low - colliderTop) < 0.5f) {  // resting on the ground
          ++checked;
          EXPECT_NEAR(low, drawn, tolerance)
              << piece->name() << " at x " << at.x << " stands "
              << (low - drawn) * 1080 / (2 * Camera::main()->orthographicSize)
              << " px off the drawn ground line";
        }
        for (const PolygonRenderer* r : terrain) {
          const float top = TerrainTopAt(*r, at.x);
          const bool onTerrain = !std::isnan(top) && std::abs(low - top) < 0.5f;
          if (onTerrain && std::abs(low - colliderTop) >= 0.5f) {
            ++checked;
            EXPECT_NEAR(low, top, tolerance) << piece->name() << " on terrain at x " << at.x;
          }
        }
      }
    }
    EXPECT_GT(checked, 0) << "no piece rests on the ground or a terrain piece to check";
  }
}

}  // namespace
