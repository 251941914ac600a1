// The demo scene of the headless-loop benchmark, built over the game's own assets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/render/polygon_renderer.h"
#include "platform/render/sprites.h"
#include "scenes/demo_scene.h"
#include "tests/engine_fixture.h"

namespace {

class DemoScene : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Assets::SetRoot(std::string(RESORTERA_SOURCE_DIR) + "/assets");
    Sprites::Clear();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Sprites::Clear();
  }
};

// Every picture the demo names is one the game ships: building it logs nothing, and the
// terrain is drawn with the terrain fill, not the white stand-in.
TEST_F(DemoScene, NamesOnlyPicturesTheGameShips) {
  std::vector<std::string> logged;
  SetLogSink([&](LogLevel level, const std::string& text) {
    if (level >= LogLevel::kWarning) logged.push_back(text);
  });
  BuildDemoScene();
  Step(2);
  SetLogSink({});
  EXPECT_THAT(logged, ::testing::IsEmpty());
  GameObject* terrain = GameObject::Find("Terrain");
  ASSERT_NE(terrain, nullptr);
  const PolygonRenderer* fill = terrain->GetComponent<PolygonRenderer>();
  ASSERT_NE(fill, nullptr);
  ASSERT_NE(fill->sprite, nullptr);
  EXPECT_NE(fill->sprite, Sprites::White());
}

}  // namespace
