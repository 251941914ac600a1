// The trajectory preview reads at every window size: its dots are drawn at least 1.2 % of the
// world view's height across (10 px in a 1600 x 900 window), all 25 of them.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "tests/screens/game_fixture.h"
#include "tools/screen_tour/screen_tour.h"

namespace {

class AimingDots : public GameTest {};

TEST_F(AimingDots, AreReadableAtEveryWindowSize) {
  struct Size {
    int w, h;
  };
  for (const Size s : {Size{1600, 900}, Size{1280, 720}, Size{800, 450}, Size{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Screen::SetSize(s.w, s.h);
    std::string why;
    ASSERT_TRUE(screen_tour::Visit(screen_tour::Stop::kApuntar, why)) << why;
    const float ppu = Camera::main()->PixelsPerUnit();
    int shown = 0;
    for (const auto& o : World::Get().objects()) {
      if (o->IsDestroyed() || o->name() != "Trayectoria" || !o->activeInHierarchy()) continue;
      const auto* dot = o->GetComponent<SpriteRenderer>();
      ASSERT_NE(dot, nullptr);
      ASSERT_NE(dot->sprite, nullptr);
      const float across =
          dot->sprite->worldSize().x * std::abs(o->transform().lossyScale().x) * ppu;
      EXPECT_GE(across, 0.012f * static_cast<float>(Screen::viewHeight));
      if (s.w == 1600) {
        EXPECT_GE(across, 10.0f);
      }
      ++shown;
    }
    EXPECT_EQ(shown, 25);
  }
}

}  // namespace
