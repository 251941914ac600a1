// Background and ground tiles repeat side by side (the menu's scrolling background, the ground
// and the backdrop beyond the level's own): for every world's art, the column that follows the
// tile's last one is its first, and the step across that seam must be no larger than the steps
// between the columns beside it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "content/audios_so.h"
#include "content/game_content.h"
#include "platform/core/assets.h"
#include "platform/render/sprite.h"
#include "tests/screens/game_fixture.h"

namespace {

// Rows where two columns of the picture differ by more than a soft edge does.
int RowsApart(const SDL_Surface* s, int xa, int xb) {
  int rows = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    const uint8_t* a = row + xa * 4;
    const uint8_t* b = row + xb * 4;
    int worst = 0;
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a[c] - b[c]));
    if (worst > 48) ++rows;
  }
  return rows;
}

class TileSeams : public GameTest {
 protected:
  // Checks one tile; the message names it.
  static void ExpectSeamless(const Sprite* sprite) {
    ASSERT_NE(sprite, nullptr);
    const std::string path = Assets::Path("sprites/" + sprite->name + ".png");
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << path << ": " << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    const int w = s->w;
    const int seam = RowsApart(s, w - 1, 0);
    const int beside = std::max(RowsApart(s, w - 2, w - 1), RowsApart(s, 0, 1));
    EXPECT_LE(seam, std::max(2, 2 * beside))
        << sprite->name << ": " << seam << " of " << s->h << " rows step across the seam, "
        << beside << " between the columns beside it";
    SDL_FreeSurface(s);
  }
};

TEST_F(TileSeams, EveryWorldsBackgroundAndGroundRepeatWithoutASeam) {
  const AudiosSo& config = Content::Get()->config;
  ASSERT_FALSE(config.fondos.empty());
  ASSERT_EQ(config.fondos.size(), config.suelos.size());
  for (const Sprite* fondo : config.fondos) ExpectSeamless(fondo);
  for (const Sprite* suelo : config.suelos) ExpectSeamless(suelo);
}

}  // namespace
