#include "tools/level_gen/settle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "content/game_content.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "pieces/bloques.h"
#include "pieces/enemy.h"
#include "pieces/tanque_explosivo.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"

namespace level_gen {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

float TurnBetween(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

struct Check {
  SettleReport& report;
  const SettleLimits& limits;

  void Fault(const std::string& what) {
    if (report.reason.empty()) report.reason = what;
  }
  void Piece(const char* kind, size_t i, const GameObject& go, Vector3 authored,
             std::optional<float> authoredTurn) {
    const float moved = Vector2::Distance(go.transform().position().xy(), authored.xy());
    report.maxDisplacement = std::max(report.maxDisplacement, moved);
    char text[160];
    if (moved > limits.displacement) {
      std::snprintf(text, sizeof text, "%s %zu moved %.3f from (%.3f, %.3f)", kind, i, moved,
                    authored.x, authored.y);
      Fault(text);
    }
    if (authoredTurn) {
      const float turn = TurnBetween(go.transform().rotation(), *authoredTurn);
      report.maxTurn = std::max(report.maxTurn, turn);
      if (turn > limits.turn) {
        std::snprintf(text, sizeof text, "%s %zu turned %.1f degrees", kind, i, turn);
        Fault(text);
      }
    }
    if (auto* rb = go.GetComponent<Rigidbody2D>(); rb && !rb->isKinematic()) {
      const float speed = rb->velocity().magnitude();
      report.maxSpeed = std::max(report.maxSpeed, speed);
      if (speed > limits.speed) {
        std::snprintf(text, sizeof text, "%s %zu still moves at %.3f", kind, i, speed);
        Fault(text);
      }
    }
  }
};

}  // namespace

Stage::Stage(std::unique_ptr<GameContent> content) : content_(content.get()) {
  Content::Install(std::move(content));
}

Stage::~Stage() = default;

SettleReport Stage::Settle(const NivelesSo& nivel, uint64_t seed, const SettleLimits& limits) {
  content_->container.niveles.push_back(&nivel);
  const int numero = static_cast<int>(content_->container.niveles.size());
  SettleReport report = SettleNumber(numero, seed, limits);
  content_->container.niveles.pop_back();
  return report;
}

SettleReport Stage::SettleNumber(int numero, uint64_t seed, const SettleLimits& limits) {
  SettleReport report;
  const NivelesSo& nivel = *content_->container.niveles.at(static_cast<size_t>(numero - 1));
  Random::InitState(seed);
  LevelManager::nivel = numero;
  SceneManager::LoadSceneNow(SceneManager::IndexOf("Gameplay"));
  const int frames = static_cast<int>(std::lround(limits.seconds / kFrame));
  for (int f = 0; f < frames; ++f) Engine::RunFrame(kFrame);

  CanvasGameManager* gm = CanvasGameManager::gm;
  ObjectPool* pool = gm ? gm->objectPooling : nullptr;
  if (!pool) {
    report.reason = "the gameplay scene did not open";
    return report;
  }
  Check check{report, limits};
  char text[160];
  for (size_t i = 0; i < nivel.posicioneses.size(); ++i) {
    const PosicionesBloques& e = nivel.posicioneses[i];
    GameObject* go = i < pool->listBloques.size() ? pool->listBloques[i] : nullptr;
    auto* bloque = go ? go->GetComponent<Bloques>() : nullptr;
    if (!go || !go->activeSelf() || !bloque || !bloque->spriteRenderer ||
        !bloque->spriteRenderer->enabled()) {
      ++report.blocksBroken;
      std::snprintf(text, sizeof text, "block %zu broke", i);
      check.Fault(text);
      continue;
    }
    const SpritesSo* kind =
        content_->config.contenedorTipoBloques.at(static_cast<size_t>(e.tipoDeBloque));
    if (bloque->spriteRenderer->sprite != kind->spriteBase) {
      ++report.blocksDamaged;
      std::snprintf(text, sizeof text, "block %zu was damaged", i);
      if (!limits.allowDamage) check.Fault(text);
    }
    check.Piece("block", i, *go, e.posicionesObjectos, e.rotacionesObjectosZ);
  }
  for (size_t i = 0; i < nivel.posicionesEnemigos.size(); ++i) {
    const PosicionesEnemigos& e = nivel.posicionesEnemigos[i];
    GameObject* go = i < pool->listEnemigos.size() ? pool->listEnemigos[i] : nullptr;
    if (!go || !go->activeSelf() || go->transform().parent() != gm->enemigos) {
      ++report.enemiesLost;
      std::snprintf(text, sizeof text, "enemy %zu died", i);
      check.Fault(text);
      continue;
    }
    check.Piece("enemy", i, *go, e.posicionesEnemigos, std::nullopt);
  }
  for (size_t i = 0; i < nivel.posicionesTanques.size(); ++i) {
    const PosicionesTanques& e = nivel.posicionesTanques[i];
    GameObject* go = i < pool->listaTanques.size() ? pool->listaTanques[i] : nullptr;
    auto* tanque = go ? go->GetComponent<TanqueExplosivo>() : nullptr;
    const bool blasting =
        tanque && tanque->collider2d && tanque->collider2d->gameObject().activeSelf();
    if (!go || !go->activeSelf() || blasting) {
      ++report.tanksFired;
      std::snprintf(text, sizeof text, "tank %zu went off", i);
      check.Fault(text);
      continue;
    }
    check.Piece("tank", i, *go, e.posicionesTanques, e.rotacionTanques);
  }
  report.stable = report.reason.empty();
  return report;
}

}  // namespace level_gen
