// Every level the game ships stands by itself until the first shot: opened in the gameplay
// scene and left alone, no block breaks or shows damage, no enemy dies, no tank goes off and
// no piece drifts from its place or is still moving once the pieces have dropped. One case per
// world, so a new level joins the check by being listed in the container.
#include <string>

#include "tests/level_gen/level_gen_fixture.h"

namespace level_gen_test {
namespace {

class ShippedLevels : public LevelGenTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevels, StandUntilTheFirstShot) {
  const int world = GetParam();
  const std::string prefix = "levels/w" + std::to_string(world) + "/";
  const auto& files = stage_->content().levelFiles;
  int checked = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    if (!files[i].starts_with(prefix)) continue;
    const level_gen::SettleReport r = stage_->SettleNumber(static_cast<int>(i) + 1, 1);
    EXPECT_TRUE(r.stable) << "level " << i + 1 << " (" << files[i] << "): " << r.reason;
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "the content has no level in world " << world;
}

INSTANTIATE_TEST_SUITE_P(World, ShippedLevels, ::testing::Range(1, 10));

}  // namespace
}  // namespace level_gen_test
