#include "scenes/gameplay_hints.h"

#include <cstdint>
#include <string>

#include "content/audios_so.h"
#include "level_play/canvas_game_manager.h"
#include "platform/scene/game_object.h"
#include "services/ads.h"

namespace gameplay_hints {
namespace {
constexpr float kRestScaleX = 0.55f;  // a character that has not grown

// The bar and the shop wake when a character is loaded; until then, this is why they sleep.
Hint SinPersonaje() {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  if (gm && gm->spawn <= 0) return {TextId::kHintNoCharactersLeft, {}};
  return {TextId::kHintPickCharacter, {}};
}

// The power-up already works for this attempt (the trajectory, the growth, the boost).
bool EnEfecto(const CanvasGameManager& gm, size_t i) {
  if (i == 0) return gm.activarHabil1;
  if (i == 2) return gm.activarHabil3;
  if (i == 1) {
    const GameObject* pelota = gm.CurrentProjectile();
    return pelota && pelota->transform().localScale().x > kRestScaleX;
  }
  return false;
}
}  // namespace

Hint Tienda() {
  return SinPersonaje();
}

Hint Habilidad(size_t i) {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  if (i >= Ads::cantidad.size() || !gm) return {};
  if (Ads::cantidad[i] < 1) return {TextId::kHintNoCharges, {}};
  if (EnEfecto(*gm, i)) return {TextId::kHintInEffect, {}};
  return SinPersonaje();
}

Hint Compra(size_t i) {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  const AudiosSo* config = gm ? gm->audiosUIyEfectos : nullptr;
  if (!config || i >= config->costosHabilidades.size()) return {};
  // In 64 bits: an edited save can hold a debt as deep as INT32_MIN.
  const int64_t falta = int64_t{config->costosHabilidades[i].costo} - Ads::coins;
  if (falta == 1) return {TextId::kHintOneMoreCoin, {}};
  if (falta > 1) return {TextId::kHintMoreCoins, std::to_string(falta)};
  return SinPersonaje();
}

void Add(CanvasGameManager& gm, HintToast& toast) {
  if (gm.botonShop) AddDimmedHint(*gm.botonShop, toast, [] { return Tienda(); });
  for (size_t i = 0; i < gm.botonesHabilidades.size(); ++i)
    if (gm.botonesHabilidades[i])
      AddDimmedHint(*gm.botonesHabilidades[i], toast, [i] { return Habilidad(i); });
  for (size_t i = 0; i < gm.botonesHabilidadesShop.size(); ++i)
    if (gm.botonesHabilidadesShop[i])
      AddDimmedHint(*gm.botonesHabilidadesShop[i], toast, [i] { return Compra(i); });
}

}  // namespace gameplay_hints
