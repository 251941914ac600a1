// PieceWatch: the pieces' state read from the scene after each frame.
#include "solver/piece_watch.h"

#include <algorithm>
#include <cstdio>

#include "content/niveles_so.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "pieces/tanque_explosivo.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

namespace {
const char* GoneVerb(PieceKind kind) {
  switch (kind) {
    case PieceKind::kBloque:
      return "broke";
    case PieceKind::kEnemigo:
      return "died";
    case PieceKind::kTanque:
      return "went off";
  }
  return "went";
}

// The main camera's view rectangle (world units): centre +- half extents.
struct View {
  Vector2 centre, half;
  bool valid = false;
  // Points on the edge count as inside.
  bool Contains(Vector2 p) const {
    return p.x >= centre.x - half.x && p.x <= centre.x + half.x && p.y >= centre.y - half.y &&
           p.y <= centre.y + half.y;
  }
};

// Without a main camera the view stays invalid, and ObserveKind then skips the frame check.
View MainView() {
  View v;
  if (Camera* cam = Camera::main()) {
    const Vector3 at = cam->transform().position();
    v.centre = {at.x, at.y};
    // orthographicSize is half the view's height, so size 5 with aspect 1.6 gives half extents (8,
    // 5), a view 16 wide and 10 high.
    v.half = {cam->orthographicSize * cam->aspect(), cam->orthographicSize};
    v.valid = true;
  }
  return v;
}
}  // namespace

const char* KindName(PieceKind kind) {
  switch (kind) {
    case PieceKind::kBloque:
      return "block";
    case PieceKind::kEnemigo:
      return "enemy";
    case PieceKind::kTanque:
      return "tank";
  }
  return "piece";
}

bool Standing(PieceKind kind, const GameObject& piece) {
  if (!piece.activeInHierarchy()) return false;
  if (kind == PieceKind::kTanque) {
    auto* tanque = piece.GetComponent<TanqueExplosivo>();
    return tanque && tanque->collider2d && !tanque->collider2d->gameObject().activeSelf();
  }
  auto* sprite = piece.GetComponent<SpriteRenderer>();
  return sprite && sprite->enabled();
}

bool InMainView(Vector2 point, float margin) {
  View v = MainView();
  if (!v.valid) return false;
  v.half = {v.half.x - margin, v.half.y - margin};
  return v.Contains(point);
}

std::string Describe(const PieceEvent& event) {
  char text[128];
  std::snprintf(text, sizeof text, "%s %d %s at %.2f s (%.1f, %.1f)", KindName(event.kind),
                event.index + 1,
                event.what == PieceEvent::What::kGone ? GoneVerb(event.kind) : "left the frame",
                event.time, event.position.x, event.position.y);
  return text;
}

// Event times count from here, so a new watch restarts both the clock and the totals.
PieceWatch::PieceWatch() : start_(Time::time) {}

// The speed and the target lists describe one frame and are cleared first, so they read zero and
// empty while no level is open. Counts and events pile up over the watch's life.
void PieceWatch::Observe() {
  maxSpeed_ = 0;
  standingEnemies_.clear();
  standingTanks_.clear();
  CanvasGameManager* gm = CanvasGameManager::gm;
  const NivelesSo* nivel = gm ? gm->NivelActual() : nullptr;
  const ObjectPool* pool = gm ? gm->objectPooling : nullptr;
  if (!nivel || !pool) return;
  // The three calls share maxSpeed_, and their order is the order of events within a frame:
  // blocks, enemies, tanks.
  ObserveKind(PieceKind::kBloque, pool->listBloques, nivel->posicioneses.size(), bloques_);
  ObserveKind(PieceKind::kEnemigo, pool->listEnemigos, nivel->posicionesEnemigos.size(), enemigos_);
  ObserveKind(PieceKind::kTanque, pool->listaTanques, nivel->posicionesTanques.size(), tanques_);
}

// Takes each slot from unplaced to placed to gone. An enemy not yet standing is ignored, then
// marked placed once seen standing; the first frame it no longer stands adds one kGone event and
// one kill, and later frames skip it.
void PieceWatch::ObserveKind(PieceKind kind, const std::vector<GameObject*>& pool, size_t count,
                             std::vector<Slot>& slots) {
  // A placement never reaches past the pool list, and neither does the watch.
  count = std::min(count, pool.size());
  // Slots only grow, so the flags of pieces already seen survive from frame to frame.
  if (slots.size() < count) slots.resize(count);
  const View view = MainView();
  for (size_t i = 0; i < count; ++i) {
    Slot& slot = slots[i];
    // Gone is final: a pool object switched on again later is not counted a second time.
    if (slot.gone || !pool[i]) continue;
    GameObject& piece = *pool[i];
    const Vector3 at3 = piece.transform().position();
    const Vector2 at{at3.x, at3.y};
    const auto event = [&](PieceEvent::What what) {
      events_.push_back(
          {kind, what, static_cast<int>(i), static_cast<float>(Time::time - start_), at});
    };
    if (!Standing(kind, piece)) {
      // Pool objects that have not stood yet are waiting to be placed, not broken.
      if (!slot.placed) continue;
      slot.gone = true;
      event(PieceEvent::What::kGone);
      if (kind == PieceKind::kBloque) ++blocksBroken_;
      if (kind == PieceKind::kEnemigo) ++enemiesKilled_;
      if (kind == PieceKind::kTanque) ++tanksExploded_;
      continue;
    }
    slot.placed = true;
    if (kind == PieceKind::kEnemigo) standingEnemies_.push_back(at);
    if (kind == PieceKind::kTanque) standingTanks_.push_back(at);
    // A piece without a body adds no speed but still counts as standing.
    if (auto* rb = piece.GetComponent<Rigidbody2D>())
      maxSpeed_ = std::max(maxSpeed_, rb->velocity().magnitude());
    // Comes after the targets and speeds, so StopWatchingFrame turns off nothing but the leaving
    // check.
    if (!watchFrame_ || !view.valid) continue;
    // Pieces glide in from outside the view; only one that was inside can leave it.
    if (view.Contains(at)) {
      slot.inFrame = true;
    } else if (slot.inFrame && !slot.leftFrame) {
      // Counted once per piece, even if it returns and leaves again. The piece is not gone: it
      // stays in the speed and target readings.
      slot.leftFrame = true;
      ++leftFrame_;
      event(PieceEvent::What::kLeftFrame);
    }
  }
}
