// Every shipped enemy kind collides with the body its picture shows: the collider the entrance
// gives it matches the picture's disc, measured from the sprite's alpha, within one pixel of a
// 1080-pixel-high screen, and on a floor the picture's lowest point touches the floor.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/pieces/shipped_pieces_fixture.h"

namespace {

using shipped_pieces::EdgeAlong;
using shipped_pieces::kPixel1080;
using EnemyPictureTest = shipped_pieces::ShippedPiecesTest;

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
    Enemy* e = PlaceEnemy({static_cast<float>(k) * 4.0f, rest + 0.01f, 0}, static_cast<int32_t>(k),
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
    EXPECT_FALSE(Dead(e));
    const float gap = (e.transform().position().y - disc.bottom * scale) / kPixel1080;
    EXPECT_LE(std::fabs(gap), 1.0f) << "picture bottom " << gap << " px from the floor";
  }
}

}  // namespace
