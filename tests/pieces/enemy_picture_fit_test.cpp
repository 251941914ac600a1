// Every shipped enemy kind collides with the body its picture shows: the collider the entrance
// gives it matches the picture's disc, measured from the sprite's alpha, within one pixel of a
// 1080-pixel-high screen, and on a floor the picture's lowest point touches the floor.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "platform/core/assets.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "scenes/scene_registry.h"
#include "tests/pieces/pieces_fixture.h"

namespace {

constexpr float kPi = 3.14159265f;
// The gameplay camera never shows less than an orthographic size of 12 (24 units high) in
// play, so one pixel of a 1080-pixel-high screen is at most this many world units.
constexpr float kPixel1080 = 24.0f / 1080.0f;

// Distance (world units, at the sprite's own size) from the pivot to the picture's edge along
// `degrees` (world angle, y up): the farthest point on the ray that is at least half opaque.
float EdgeAlong(const Sprite& sprite, SDL_Surface* pixels, float degrees) {
  const float a = degrees * kPi / 180.0f;
  const float px = sprite.pivot.x * static_cast<float>(pixels->w);
  const float py = (1 - sprite.pivot.y) * static_cast<float>(pixels->h);
  float edge = 0;
  SDL_LockSurface(pixels);
  for (float r = 0;; r += 0.25f) {
    const int x = static_cast<int>(px + std::cos(a) * r);
    const int y = static_cast<int>(py - std::sin(a) * r);
    if (x < 0 || y < 0 || x >= pixels->w || y >= pixels->h) break;
    const auto* row = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch;
    uint32_t value = 0;
    std::memcpy(&value, row + x * pixels->format->BytesPerPixel, pixels->format->BytesPerPixel);
    uint8_t cr, cg, cb, ca;
    SDL_GetRGBA(value, pixels->format, &cr, &cg, &cb, &ca);
    if (ca >= 128) edge = r;
  }
  SDL_UnlockSurface(pixels);
  return edge / sprite.pixelsPerUnit;
}

// The body disc of a picture: its edge along the rays of the lower half, where neither the
// wind-up key (right) nor the crown (top) stands out of it.
struct Disc {
  float radius = 0;     // median edge distance
  float deviation = 0;  // largest difference of one ray from it
  float bottom = 0;     // straight down
};
Disc MeasureDisc(const Sprite& sprite, SDL_Surface* pixels) {
  std::vector<float> edges;
  for (float deg = 190; deg <= 330; deg += 10) edges.push_back(EdgeAlong(sprite, pixels, deg));
  std::vector<float> sorted = edges;
  std::sort(sorted.begin(), sorted.end());
  Disc d;
  d.radius = sorted[sorted.size() / 2];
  for (float e : edges) d.deviation = std::max(d.deviation, std::fabs(e - d.radius));
  d.bottom = EdgeAlong(sprite, pixels, 270);
  return d;
}

class EnemyPictureTest : public PiecesTest {
 protected:
  void SetUp() override {
    PiecesTest::SetUp();
    Assets::SetRoot(std::string(RESORTERA_SOURCE_DIR) + "/assets");
    RegisterGameScenes();  // the content names the templates
    LoadResult loaded = LoadContent(Assets::Path("data"), EngineResolver());
    ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    content_ = std::move(loaded.content);
    config_.contenedorTipoEnemigos = content_->config.contenedorTipoEnemigos;
    ASSERT_FALSE(config_.contenedorTipoEnemigos.empty());
  }
  void TearDown() override {
    PiecesTest::TearDown();
    content_.reset();
    SceneManager::Clear();
    TemplateRegistry::Clear();
  }
  std::unique_ptr<GameContent> content_;
};

TEST_F(EnemyPictureTest, EachKindCollidesWithThePictureItShows) {
  // A static floor whose top is at y = 0.
  GameObject* floor = GameObject::Create("Suelo");
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider2D>()->size = {200, 1};

  const auto& kinds = config_.contenedorTipoEnemigos;
  std::vector<Enemy*> enemies;
  std::vector<Disc> discs;
  for (size_t k = 0; k < kinds.size(); ++k) {
    SCOPED_TRACE("enemy kind " + std::to_string(k));
    ASSERT_NE(kinds[k]->sprite, nullptr);
    SDL_Surface* pixels = Sprites::Pixels(*kinds[k]->sprite);
    ASSERT_NE(pixels, nullptr);
    const Disc disc = MeasureDisc(*kinds[k]->sprite, pixels);
    EXPECT_LE(disc.deviation, kPixel1080) << "the picture's body is not a disc about its pivot";
    // Dropped from a hair above where its collider would rest: a still fall.
    const float rest =
        kinds[k]->circleColider ? kinds[k]->circleColiderRadius : kinds[k]->boxColiderSize.y * 0.5f;
    Enemy* e = Enemigo({static_cast<float>(k) * 4.0f, rest + 0.01f, 0}, static_cast<int32_t>(k),
                       false, false);
    enemies.push_back(e);
    discs.push_back(disc);
  }
  StepSeconds(4);

  for (size_t k = 0; k < enemies.size(); ++k) {
    SCOPED_TRACE("enemy kind " + std::to_string(k));
    const Enemy& e = *enemies[k];
    const Disc& disc = discs[k];
    const float scale = e.transform().lossyScale().x;
    // The collider the entrance gave it, against the picture, in pixels at 1080p.
    if (kinds[k]->circleColider) {
      ASSERT_TRUE(e.circleCollider->enabled());
      const float off = (e.circleCollider->radius * scale - disc.radius * scale) / kPixel1080;
      std::printf("kind %zu: circle radius %.3f, picture disc %.3f: %+.2f px at 1080p\n", k,
                  e.circleCollider->radius * scale, disc.radius * scale, off);
      EXPECT_LE(std::fabs(off), 1.0f);
    } else {
      ASSERT_TRUE(e.boxCollider->enabled());
      for (float half : {e.boxCollider->size.x * 0.5f, e.boxCollider->size.y * 0.5f}) {
        const float off = (half - disc.radius) * scale / kPixel1080;
        std::printf("kind %zu: box half side %.3f, picture disc %.3f: %+.2f px at 1080p\n", k,
                    half * scale, disc.radius * scale, off);
        EXPECT_LE(std::fabs(off), 1.0f);
      }
    }
    // At rest on the floor, the picture neither floats above it nor sinks into it.
    EXPECT_FALSE(Muerto(e));
    const float gap = (e.transform().position().y - disc.bottom * scale) / kPixel1080;
    EXPECT_LE(std::fabs(gap), 1.0f) << "picture bottom " << gap << " px from the floor";
  }
}

}  // namespace
