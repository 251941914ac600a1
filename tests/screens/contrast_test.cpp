// Every text and mark a player sees reads at 4.5:1 or more against what is behind it, on every
// world's sky and page, in every language, measured in frames drawn offscreen at 1280x720 (the
// stars drawn into the level tiles too); and the measure itself tells a text or a mark that does
// not read from one that does.
#include <SDL.h>
#include <gtest/gtest.h>

#include "content/texts.h"
#include "platform/core/screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/screens/game_fixture.h"
#include "tools/screen_tour/contrast.h"
#include "tools/screen_tour/screen_tour.h"

namespace {

class Contrast : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    Screen::SetSize(1280, 720);
  }
  void TearDown() override {
    screen_tour::SetLevel(1);
    GameTest::TearDown();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST(ContrastRatio, FollowsTheLuminanceFormula) {
  const float white = contrast::Luminance(255, 255, 255), black = contrast::Luminance(0, 0, 0);
  EXPECT_NEAR(white, 1, 1e-5f);
  EXPECT_NEAR(black, 0, 1e-5f);
  EXPECT_NEAR(contrast::Ratio(white, black), 21, 1e-3f);
  EXPECT_NEAR(contrast::Ratio(black, white), 21, 1e-3f);
  // #777777 on white is the usual example just under 4.5:1, #767676 just over.
  EXPECT_LT(contrast::Ratio(contrast::Luminance(0x77, 0x77, 0x77), white), 4.5f);
  EXPECT_GT(contrast::Ratio(contrast::Luminance(0x76, 0x76, 0x76), white), 4.5f);
}

TEST_F(Contrast, AFadedTextIsTold) {
  Visit(screen_tour::Stop::kPausa);
  GameObject* title = screen_tour::FindActive("Titulo");
  ASSERT_NE(title, nullptr);
  Text* text = title->GetComponent<Text>();
  auto reading = [&] {
    for (const contrast::Reading& r : contrast::MeasureScreen(renderer_))
      if (r.what == "Canvas/Pausa/Titulo") return r.ratio;
    return -1.0f;
  };
  EXPECT_GE(reading(), contrast::kMinimum);
  // The same title without its outline, in a blue close to its header's.
  text->outlineWidth = 0;
  text->color = {0.35f, 0.7f, 0.95f, 1};
  const float faded = reading();
  EXPECT_GT(faded, 0);
  EXPECT_LT(faded, 2);
}

TEST_F(Contrast, TheStarsDrawnIntoTheLevelTilesAreMeasuredAndAFadedTileIsTold) {
  screen_tour::OpenEveryWorld();
  Visit(screen_tour::Stop::kNiveles);
  auto stars = [&](const std::string& tile) {
    for (const contrast::Reading& r : contrast::MeasureScreen(renderer_))
      if (r.what == "Canvas/Niveles/" + tile + " (stars)") return r.ratio;
    return -1.0f;
  };
  // Open with every count of stars in turn: each tile's row of stars reads.
  for (const char* tile : {"Nivel 1", "Nivel 2", "Nivel 3", "Nivel 4"}) {
    SCOPED_TRACE(tile);
    EXPECT_GE(stars(tile), contrast::kMinimum);
  }
  // The same tile drawn faint over the page: its stars fade with it.
  GameObject* tile = screen_tour::FindActive("Nivel 4");
  ASSERT_NE(tile, nullptr);
  Image* face = tile->GetComponent<Image>();
  ASSERT_NE(face, nullptr);
  face->color = {1, 1, 1, 0.2f};
  const float faded = stars("Nivel 4");
  EXPECT_GT(faded, 0);
  EXPECT_LT(faded, contrast::kMinimum);
}

TEST_F(Contrast, EveryTextAndMarkReadsOnEveryWorld) {
  screen_tour::OpenEveryWorld();
  for (Language language : kLanguages) {
    ASSERT_TRUE(Texts::Use(language));
    for (int world = 1; world <= 9; ++world) {
      screen_tour::SetLevel((world - 1) * 42 + 1);
      for (const screen_tour::StopInfo& stop : screen_tour::Stops()) {
        if (world > 1 && screen_tour::SameInEveryWorld(stop.stop)) continue;
        SCOPED_TRACE(std::string(LanguageCode(language)) + ", world " + std::to_string(world) +
                     ", " + stop.name);
        Screen::SetSize(1280, 720);
        Visit(stop.stop);
        const std::vector<contrast::Reading> readings = contrast::MeasureScreen(renderer_);
        EXPECT_FALSE(readings.empty());
        for (const contrast::Reading& r : readings)
          EXPECT_GE(r.ratio, contrast::kMinimum) << r.what;
      }
    }
  }
}

}  // namespace
