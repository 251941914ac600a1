// The settling check that the generator runs on every candidate: the game's stability check
// and, on top of it, every piece resting where it was built.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "content/niveles_so.h"
#include "tests/level_gen/level_gen_fixture.h"

namespace level_gen_test {
namespace {

using ::testing::HasSubstr;

// The ground's top, where a resting piece's collider meets it.
constexpr float kGroundTop = -4.985f;

// One medium enemy standing on the ground far from everything else, four plain characters.
NivelesSo Base(const GameContent& content) {
  NivelesSo n;
  const float radius = content.config.contenedorTipoEnemigos[1]->circleColiderRadius;
  n.posicionesEnemigos.push_back({{16, kGroundTop + radius, 0}, 1, false});
  n.camaraInicial = {0, 0, 0};
  n.sizeCamera = 12.5f;
  n.numeroDeSuelo = 1;
  n.posicionHonda = {-14, -3.3f, 0};
  n.tipoDePersonajes = {{0}, {0}, {0}, {0}};
  return n;
}

PosicionesBloques Box(float x, float y, bool kinematic = false) {
  // Unturned and unscaled, so the cases that use it differ only in height and in the kinematic
  // flag.
  return {{x, y, 0}, 0, {1, 1, 1}, kinematic, 0, false};
}

struct Case {
  const char* what;
  // Applied to a fresh Base(), so no case sees another's pieces.
  std::function<void(NivelesSo&)> edit;
  const char* fault;  // empty: the level stands
};

class Settle : public LevelGenTest, public ::testing::WithParamInterface<Case> {};

TEST_P(Settle, ReportsWhatMovesBreaksOrDies) {
  NivelesSo n = Base(stage_->content());
  GetParam().edit(n);
  const level_gen::SettleReport r = stage_->Settle(n, 7);
  const std::string fault = GetParam().fault;
  if (fault.empty()) {
    EXPECT_TRUE(r.stable) << r.reason;
    EXPECT_LT(r.maxDisplacement, 0.05f);
  } else {
    EXPECT_FALSE(r.stable);
    EXPECT_THAT(r.reason, HasSubstr(fault));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Settle,
    ::testing::Values(
        Case{"a lone enemy on the ground", [](NivelesSo&) {}, ""},
        Case{"a box resting a skin above the ground",
             [](NivelesSo& n) { n.posicioneses.push_back(Box(6, -4.485f)); }, ""},
        Case{"a box left a tenth above the ground drops",
             [](NivelesSo& n) { n.posicioneses.push_back(Box(6, -4.385f)); }, "block 1 moved"},
        Case{"a box falling from higher is hurt",
             [](NivelesSo& n) { n.posicioneses.push_back(Box(6, -3.5f)); }, "block 1 was damaged"},
        Case{"a box dropped from high breaks",
             [](NivelesSo& n) { n.posicioneses.push_back(Box(6, -1)); }, "block 1 broke"},
        Case{"a kinematic box stays in the air",
             [](NivelesSo& n) { n.posicioneses.push_back(Box(6, -1, true)); }, ""},
        Case{"an enemy dropped half a unit dies",
             [](NivelesSo& n) { n.posicionesEnemigos[0].posicionesEnemigos.y = -3.9f; },
             "enemy 1 died"},
        Case{"a box dropped onto glass breaks it or moves",
             [](NivelesSo& n) {
               n.posicioneses.push_back({{6, -4.485f, 0}, 0, {1, 1, 1}, false, 3, false});
               n.posicioneses.push_back({{6, 1.5f, 0}, 0, {1, 1, 1}, false, 2, false});
             },
             "block"},
        Case{"a tank sunk into the ground is pushed out",
             [](NivelesSo& n) {
               n.posicionesTanques.push_back({{6, -4.5f, 0}, 0, false});
             },
             "tank 1"}),
    [](const ::testing::TestParamInfo<Case>& test) {
      std::string name;
      for (const char* c = test.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// Base's opening view at 16:9: home x 5, size 12.5, half width 22.2. The ability button covers
// x 22.1 to 25.9 near the ground; a box there is under the HUD.
TEST_F(LevelGenTest, APieceUnderTheHudIsAFaultOnlyWhenAsked) {
  struct HudCase {
    float x;
    bool clearOfHud, stable;
  } cases[] = {{24, true, false}, {24, false, true}, {10, true, true}};
  for (const HudCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "box at " << c.x << (c.clearOfHud ? ", asked" : ""));
    NivelesSo n = Base(stage_->content());
    n.posicioneses.push_back(Box(c.x, -4.485f));
    level_gen::AsBuiltLimits limits;
    limits.clearOfHud = c.clearOfHud;
    const level_gen::SettleReport r = stage_->Settle(n, 3, limits);
    EXPECT_EQ(r.stable, c.stable) << r.reason;
    if (!c.stable) {
      EXPECT_THAT(r.reason, HasSubstr("block 1 under"));
    }
  }
}

TEST_F(LevelGenTest, SettlingLeavesTheContentAsItWas) {
  const size_t before = stage_->content().container.niveles.size();
  stage_->Settle(Base(stage_->content()), 1);
  EXPECT_EQ(stage_->content().container.niveles.size(), before);
}

}  // namespace
}  // namespace level_gen_test
