// The application icon: the slingshot fork with a character on a rounded sky tile, drawn from
// the same shapes as the game's sprites so that it reads as the game at any size.
#include <algorithm>

#include "tools/asset_gen/art.h"

namespace asset_gen {

Image DrawIcon(int size) {
  // The tile is drawn in units of 1/100 of the icon.
  const float k = static_cast<float>(size) / 100.0f;
  Canvas c(size, size, 4, k);
  const Shape tile = RoundRect(4, 4, 96, 96, 20);
  c.Fill(Grow(tile, 2.5f), Ink());
  c.Fill(tile, VGradient(4, Hex(0x6cc4ff), 96, Hex(0xd9f2ff)));
  // A hill along the bottom, inside the tile.
  const Shape hill = Intersect(Ellipse(50, 112, 78, 36), tile);
  c.Fill(hill, VGradient(76, Hex(0x7fd35a), 96, Hex(0x4caa45)));
  c.Fill(Intersect(Arc(50, 112, 36, 2.2f, -3.0f, -0.1f), tile), Shade(Hex(0x4caa45), -0.25f));

  // The fork, standing on the hill at the left; the character waits in the band above it.
  const Image fork = DrawForkAtScale(0.22f * k);
  c.Blit(fork, 12 * k, 92 * k - static_cast<float>(fork.h));
  // Speed streaks from the fork to the character in flight.
  for (int i = 0; i < 3; ++i) {
    const float y = 30 + 7.0f * static_cast<float>(i);
    c.Fill(Capsule({30.0f + static_cast<float>(4 * i), y},
                   {50.0f + static_cast<float>(2 * i), y - 4}, 3),
           WithAlpha(Hex(0xffffff), 0.85f));
  }
  const Image character = DrawCharacterAtScale(1, 0.54f * k);
  c.Blit(character, 42 * k, 10 * k);
  return c.Resolve();
}

}  // namespace asset_gen
