// A shelf (a block that physics never moves) of the shipped levels looks held up: its picture,
// intact and damaged, is its plank where the collider is, hanging on chains that run out of
// the top of the view however far the camera zooms out.
#include <cmath>
#include <string>

#include "tests/pieces/shipped_pieces_fixture.h"

namespace {

using shipped_pieces::EdgeAlong;
using shipped_pieces::kPixel1080;
using shipped_pieces::Opaque;
using ShelfLook = shipped_pieces::ShippedPiecesTest;

// The camera keeps y = -0.7 and shows at most an orthographic size of 16.
constexpr float kViewTop = -0.7f + 16;

TEST_F(ShelfLook, EveryShelfHangsFromAboveTheView) {
  int shelves = 0;
  const auto& niveles = content_->container.niveles;
  for (size_t n = 0; n < niveles.size(); ++n) {
    const auto& bloques = niveles[n]->posicioneses;
    for (size_t i = 0; i < bloques.size(); ++i) {
      const PosicionesBloques& b = bloques[i];
      if (!b.isKinematic) continue;
      ++shelves;
      SCOPED_TRACE(content_->levelFiles[n] + " block " + std::to_string(i));
      const SpritesSo& kind = *config_.contenedorTipoBloques[static_cast<size_t>(b.tipoDeBloque)];
      for (const Sprite* look : {kind.spriteBase, kind.spriteDamage}) {
        ASSERT_NE(look, nullptr);
        SCOPED_TRACE(look->name);
        SDL_Surface* pixels = Sprites::Pixels(*look);
        ASSERT_NE(pixels, nullptr);
        // The plank part: as long and as thick as the collider, about the pivot.
        const float length = EdgeAlong(*look, pixels, 0) + EdgeAlong(*look, pixels, 180);
        EXPECT_NEAR(length, kind.boxColiderSize.x, 2 * kPixel1080);
        EXPECT_NEAR(EdgeAlong(*look, pixels, 270), kind.boxColiderSize.y * 0.5f, kPixel1080);
        // The picture reaches past the view's top, and is drawn up to its own top edge.
        const float above = (1 - look->pivot.y) * look->worldSize().y * b.sizeObjectos.y;
        EXPECT_GE(b.posicionesObjectos.y + above, kViewTop);
        bool drawnAtTop = false;
        for (int x = 0; x < pixels->w && !drawnAtTop; ++x) drawnAtTop = Opaque(pixels, x, 0);
        EXPECT_TRUE(drawnAtTop) << "nothing runs up out of the picture's top";
      }
    }
  }
  EXPECT_GT(shelves, 0) << "the shipped levels hold no shelf to look at";
}

}  // namespace
