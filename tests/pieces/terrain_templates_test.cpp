// Terrain templates: one per world and shape, each a filled outline in that world's soil with an
// edge collider along its top and the soil's lip laid over the whole top, tile by tile.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/template_names.h"
#include "platform/core/assets.h"
#include "platform/physics/collider2d.h"
#include "platform/render/polygon_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "scenes/terrain_templates.h"
#include "tests/engine_fixture.h"

namespace {

// Builds a copy of every listed terrain and measures it: the fill and the lip must carry the soil
// of the world named in the template, and the lip's total width must match the length of the edge
// collider's line. SetUp registers the templates afresh for each test, and TearDown empties the
// static sprite and template stores so nothing carries over to the next one.
class TerrainTemplates : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The asset root is set before registration, so pictures looked up while the templates are
    // built come from the source tree.
    Assets::SetRoot(std::string(RESORTERA_SOURCE_DIR) + "/assets");
    Sprites::Clear();
    RegisterTerrainTemplates();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Sprites::Clear();
    TemplateRegistry::Clear();
  }
};

TEST_F(TerrainTemplates, EveryWorldHasEveryShapeInItsOwnSoil) {
  const char* soils[9] = {"earth", "sand",  "snow",   "jungle", "volcano",
                          "city",  "beach", "autumn", "moon"};
  for (std::string_view name : template_names::kTerrenos) {
    SCOPED_TRACE(std::string(name));
    const Template* t = TemplateRegistry::Find(std::string(name));
    ASSERT_NE(t, nullptr);
    GameObject* terrain = Instantiate(*t);
    ASSERT_NE(terrain, nullptr);
    // "Terreno/w" fills positions 0 to 8, so position 9 is the world digit: '3' gives 3 and
    // soils[2], "snow". This holds for one digit from 1 to 9.
    const int world = name[9] - '0';  // "Terreno/w<world>_<shape>"
    auto* fill = terrain->GetComponent<PolygonRenderer>();
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(fill->sprite, nullptr);
    EXPECT_EQ(fill->sprite->name, std::string("terrain/fill_") + soils[world - 1]);
    EXPECT_GT(fill->sprite->width, 0) << "the soil's picture exists";

    auto* edge = terrain->GetComponent<EdgeCollider2D>();
    ASSERT_NE(edge, nullptr);
    const auto& top = edge->points;
    ASSERT_GE(top.size(), 3u);
    EXPECT_FLOAT_EQ(top.front().y, -5) << "starts on the ground";
    EXPECT_FLOAT_EQ(top.back().y, -5) << "ends on the ground";
    float length = 0;
    for (size_t i = 0; i + 1 < top.size(); ++i) {
      // Strictly increasing, so even a vertical step, two points sharing one x, fails.
      EXPECT_LT(top[i].x, top[i + 1].x) << "left to right";
      length += (top[i + 1] - top[i]).magnitude();
    }
    // The lip's tiles together cover the top (each a hair longer than its share).
    float covered = 0;
    for (int i = 0; i < terrain->transform().childCount(); ++i) {
      GameObject& tile = terrain->transform().GetChild(i)->gameObject();
      auto* sr = tile.GetComponent<SpriteRenderer>();
      ASSERT_NE(sr, nullptr);
      EXPECT_EQ(sr->sprite->name, std::string("terrain/edge_") + soils[world - 1]);
      // Picture width times horizontal scale: 2 units at scale 0.5 cover 1. Every child counts as
      // a lip tile, so a child of another sort would fail the checks above.
      covered += sr->sprite->worldSize().x * tile.transform().localScale().x;
    }
    EXPECT_GE(covered, length);
    // The overlap stays under 5%: a top 20 units long needs tiles adding up to at least 20 and
    // less than 21.
    EXPECT_LT(covered, length * 1.05f);
  }
}

}  // namespace
