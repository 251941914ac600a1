#include "tools/level_gen/settle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "content/game_content.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "pieces/bloques.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "scenes/game_boot.h"
#include "solver/hud_cover.h"

namespace level_gen {

namespace {

// Smallest angle between two rotations, from 0 to 180 degrees. For 350 and 10 the difference is
// 340, and 360 - 340 = 20 is the smaller, so a wrap past zero is not taken for a large turn.
float TurnBetween(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// Compares the standing pieces of the open level with their authored places. Pieces that are
// gone are the stability check's business.
class AsBuilt {
 public:
  AsBuilt(SettleReport& report, const AsBuiltLimits& limits) : r_(report), limits_(limits) {}

  // The maxima are updated before the limits are tested, so they also cover pieces within
  // tolerance. Without an authored turn only the distance is judged.
  void Piece(const char* kind, size_t i, const GameObject* go, Vector3 authored,
             std::optional<float> authoredTurn) {
    if (!go || !go->activeInHierarchy()) return;
    const float moved = Vector2::Distance(go->transform().position().xy(), authored.xy());
    r_.maxDisplacement = std::max(r_.maxDisplacement, moved);
    if (moved > limits_.displacement)
      Fault("%s %zu moved %.3f from (%.2f, %.2f)", kind, i + 1, moved, authored.x, authored.y);
    if (!authoredTurn) return;
    const float turn = TurnBetween(go->transform().rotation(), *authoredTurn);
    r_.maxTurn = std::max(r_.maxTurn, turn);
    if (turn > limits_.turn) Fault("%s %zu turned %.1f degrees", kind, i + 1, turn);
  }
  void Damage(size_t i) {
    ++r_.blocksDamaged;
    if (!limits_.allowDamage) Fault("block %zu was damaged", i + 1);
  }

 private:
  template <class... A>
  void Fault(const char* format, A... args) {
    // The first fault wins, including one the stability check put there before.
    if (!r_.reason.empty()) return;
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    r_.reason = text;
  }
  SettleReport& r_;
  const AsBuiltLimits& limits_;
};

}  // namespace

// The raw pointer is taken in the initialiser, before the move empties the unique_ptr.
Stage::Stage(std::unique_ptr<GameContent> content) : content_(content.get()) {
  Content::Install(std::move(content));
  BootGame({.headless = true});
}

SettleReport Stage::Settle(const NivelesSo& nivel, uint64_t seed, const AsBuiltLimits& limits) {
  // Only the address is stored, so nivel must outlive the run. With 42 levels present it becomes
  // number 43, at index 42.
  content_->container.niveles.push_back(&nivel);
  const int numero = static_cast<int>(content_->container.niveles.size());
  SettleReport report = SettleNumber(numero, seed, limits);
  content_->container.niveles.pop_back();
  return report;
}

SettleReport Stage::SettleNumber(int numero, uint64_t seed, const AsBuiltLimits& limits) {
  SettleReport report;
  report.stability = CheckLevelStability(numero, seed);
  report.reason = report.stability.reason;
  const CanvasGameManager* gm = CanvasGameManager::gm;
  const ObjectPool* pool = gm ? gm->objectPooling : nullptr;
  if (pool) {
    const NivelesSo& n = *content_->container.niveles.at(static_cast<size_t>(numero - 1));
    AsBuilt check(report, limits);
    for (size_t i = 0; i < n.posicioneses.size() && i < pool->listBloques.size(); ++i) {
      const PosicionesBloques& e = n.posicioneses[i];
      const GameObject* go = pool->listBloques[i];
      const auto* bloque = go ? go->GetComponent<Bloques>() : nullptr;
      const SpritesSo* kind =
          content_->config.contenedorTipoBloques.at(static_cast<size_t>(e.tipoDeBloque));
      if (bloque && bloque->spriteRenderer && bloque->spriteRenderer->enabled() &&
          bloque->spriteRenderer->sprite != kind->spriteBase)
        check.Damage(i);
      check.Piece("block", i, go, e.posicionesObjectos, e.rotacionesObjectosZ);
    }
    for (size_t i = 0; i < n.posicionesEnemigos.size() && i < pool->listEnemigos.size(); ++i)
      check.Piece("enemy", i, pool->listEnemigos[i], n.posicionesEnemigos[i].posicionesEnemigos,
                  std::nullopt);
    for (size_t i = 0; i < n.posicionesTanques.size() && i < pool->listaTanques.size(); ++i)
      check.Piece("tank", i, pool->listaTanques[i], n.posicionesTanques[i].posicionesTanques,
                  n.posicionesTanques[i].rotacionTanques);
  } else if (report.reason.empty()) {
    report.reason = "the gameplay scene did not open";
  }
  if (limits.clearOfHud && report.reason.empty()) {
    // The view validate measures the HUD over (16:9).
    const HudCover cover = MeasureHudCover(1920, 1080);
    if (cover.pieces > 0) report.reason = cover.first;
  }
  report.stable = report.reason.empty();
  return report;
}

}  // namespace level_gen
