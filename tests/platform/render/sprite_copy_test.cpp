// A sprite copy follows its source's picture on its object's own renderer, whenever that
// renderer is added, and only on the first one.
#include <gtest/gtest.h>

#include "platform/render/sprite.h"
#include "platform/render/sprite_copy.h"
#include "platform/render/sprite_renderer.h"
#include "tests/engine_fixture.h"

namespace {
using SpriteCopyTest = EngineTest;

TEST_F(SpriteCopyTest, FollowsTheSourceOnTheFirstRendererEvenOneAddedLater) {
  Sprite a{.name = "a"}, b{.name = "b"}, c{.name = "c"};
  GameObject* picture = GameObject::Create("Picture");
  auto* source = picture->AddComponent<SpriteRenderer>();
  source->sprite = &a;
  GameObject* tile = GameObject::Create("Tile");
  tile->AddComponent<SpriteCopy>()->source = source;
  Step(2);  // nothing to copy onto yet: no renderer on the tile

  auto* own = tile->AddComponent<SpriteRenderer>();
  Step(1);
  EXPECT_EQ(own->sprite, &a);

  source->sprite = &b;
  auto* second = tile->AddComponent<SpriteRenderer>();
  second->sprite = &c;
  Step(1);
  EXPECT_EQ(own->sprite, &b);
  EXPECT_EQ(second->sprite, &c) << "only the object's first renderer follows the source";
}
}  // namespace
