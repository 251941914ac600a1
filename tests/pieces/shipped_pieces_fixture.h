// Fixture of the tests that hold the shipped pieces to their pictures: the piece fixture's
// manager with the shipped content's kinds, and a reader of the pictures' alpha.
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "content/sequence_names.h"
#include "platform/core/assets.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"
#include "scenes/scene_registry.h"
#include "tests/pieces/pieces_fixture.h"

namespace shipped_pieces {

// The gameplay camera never shows less than an orthographic size of 12 (24 units high) in
// play, so one pixel of a 1080-pixel-high screen is at most this many world units.
inline constexpr float kPixel1080 = 24.0f / 1080.0f;

// True when the picture's pixel (x right, y down from its top-left corner) is at least half
// opaque; false outside it.
inline bool Opaque(SDL_Surface* pixels, int x, int y) {
  if (x < 0 || y < 0 || x >= pixels->w || y >= pixels->h) return false;
  SDL_LockSurface(pixels);
  const auto* row = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch;
  uint32_t value = 0;
  std::memcpy(&value, row + x * pixels->format->BytesPerPixel, pixels->format->BytesPerPixel);
  SDL_UnlockSurface(pixels);
  uint8_t r, g, b, a;
  SDL_GetRGBA(value, pixels->format, &r, &g, &b, &a);
  return a >= 128;
}

// Distance (world units, at the sprite's own size) from the pivot to the picture's edge along
// `degrees` (world angle, y up): the farthest point on the ray that is at least half opaque.
inline float EdgeAlong(const Sprite& sprite, SDL_Surface* pixels, float degrees) {
  const float a = degrees * 3.14159265f / 180.0f;
  const float px = sprite.pivot.x * static_cast<float>(pixels->w);
  const float py = (1 - sprite.pivot.y) * static_cast<float>(pixels->h);
  float edge = 0;
  for (float r = 0;; r += 0.25f) {
    const float x = px + std::cos(a) * r, y = py - std::sin(a) * r;
    if (x < 0 || y < 0 || x >= static_cast<float>(pixels->w) || y >= static_cast<float>(pixels->h))
      break;
    if (Opaque(pixels, static_cast<int>(x), static_cast<int>(y))) edge = r;
  }
  return edge / sprite.pixelsPerUnit;
}

class ShippedPiecesTest : public PiecesTest {
 protected:
  void SetUp() override {
    PiecesTest::SetUp();
    Assets::SetRoot(std::string(RESORTERA_SOURCE_DIR) + "/assets");
    RegisterGameScenes();  // the content names the templates
    LoadResult loaded = LoadContent(Assets::Path("data"), EngineResolver());
    ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    content_ = std::move(loaded.content);
    config_.contenedorTipoEnemigos = content_->config.contenedorTipoEnemigos;
    ASSERT_FALSE(config_.contenedorTipoEnemigos.empty());
    config_.contenedorTipoBloques = content_->config.contenedorTipoBloques;
    config_.audiosEfectos = content_->config.audiosEfectos;
    // The shipped debris frames, which the shipped kinds' spriteParticula pick from.
    const FondosSo* debris = content_->Secuencia(std::string(sequence_names::kParticulasBloques));
    ASSERT_NE(debris, nullptr);
    debris_ = *debris;
  }
  void TearDown() override {
    PiecesTest::TearDown();
    content_.reset();
    SceneManager::Clear();
    TemplateRegistry::Clear();
  }
  std::unique_ptr<GameContent> content_;
};

}  // namespace shipped_pieces
