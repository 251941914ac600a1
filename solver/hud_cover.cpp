// HudCover: the HUD's widget rects against the pieces' collider boxes on screen.
#include "solver/hud_cover.h"

#include <algorithm>
#include <vector>

#include "content/niveles_so.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "platform/core/screen.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "play_shared/hud_layout.h"
#include "slingshot/ball.h"
#include "solver/piece_watch.h"

namespace {

constexpr float kCameraHeight = -0.7f;
constexpr float kHomeOffset = 5;  // the home is camaraInicial.x + 5
// The level's name, a label under the score box.
constexpr const char* kNivelLabel = "Numero de nivel";

struct Named {
  const char* name;
  Rect rect;
};

bool Meets(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The piece's collider boxes, in screen pixels, united; false when none is in the simulation.
bool ScreenBox(const GameObject& piece, const Camera& camera, Rect& out) {
  std::vector<Collider2D*> colliders;
  piece.GetComponentsInChildren<Collider2D>(colliders);
  bool any = false;
  Vector2 lower{}, upper{};
  for (const Collider2D* c : colliders) {
    Vector2 lo, hi;
    if (c->isTrigger || !c->WorldBounds(lo, hi)) continue;
    lower = any ? Vector2{std::min(lower.x, lo.x), std::min(lower.y, lo.y)} : lo;
    upper = any ? Vector2{std::max(upper.x, hi.x), std::max(upper.y, hi.y)} : hi;
    any = true;
  }
  if (!any) return false;
  const Vector3 a = camera.WorldToScreenPoint({lower.x, lower.y, 0});
  const Vector3 b = camera.WorldToScreenPoint({upper.x, upper.y, 0});
  out = {a.x, a.y, b.x - a.x, b.y - a.y};
  return true;
}

// The widgets over the level in play: the top strip, the score box and the level's name under
// it, the character bar and the first character's ability button (all four share its place).
std::vector<const RectTransform*> HudInPlay(const CanvasGameManager& gm) {
  std::vector<const RectTransform*> out;
  for (const RectTransform* r : {gm.hud, gm.hudScore, gm.hudPersonajes})
    if (r) out.push_back(r);
  if (gm.hudScore) {
    Transform& box = gm.hudScore->transform();
    for (int i = 0; i < box.childCount(); ++i)
      if (const auto* r = box.GetChild(i)->gameObject().GetComponent<RectTransform>();
          r && r->gameObject().name() == kNivelLabel)
        out.push_back(r);
  }
  const Ball* ball = gm.pelotas[0] ? gm.pelotas[0]->GetComponent<Ball>() : nullptr;
  if (const RectTransform* r = ball ? hud_layout::RectOf(ball->botonHabilidad) : nullptr)
    out.push_back(r);
  return out;
}

}  // namespace

HudCover MeasureHudCover(int width, int height) {
  HudCover cover;
  CanvasGameManager* gm = CanvasGameManager::gm;
  Camera* camera = Camera::main();
  const NivelesSo* nivel = gm ? gm->NivelActual() : nullptr;
  if (!camera || !nivel || !gm->objectPooling) return cover;

  const int savedWidth = Screen::width, savedHeight = Screen::height;
  Transform& eye = camera->transform();
  const Vector3 savedAt = eye.position();
  const float savedSize = camera->orthographicSize;
  Screen::SetSize(width, height);
  eye.SetPosition({nivel->camaraInicial.x + kHomeOffset, kCameraHeight, savedAt.z});
  camera->orthographicSize = nivel->sizeCamera;
  UI::Layout();

  // Laid out switched off too: the ability button's rect is where it shows in flight.
  std::vector<Named> widgets;
  for (const RectTransform* rect : HudInPlay(*gm))
    widgets.push_back({rect->gameObject().name().c_str(), rect->screenRect()});
  const ObjectPool& pool = *gm->objectPooling;
  const struct {
    PieceKind kind;
    const std::vector<GameObject*>& list;
    size_t count;
  } kinds[] = {{PieceKind::kBloque, pool.listBloques, nivel->posicioneses.size()},
               {PieceKind::kEnemigo, pool.listEnemigos, nivel->posicionesEnemigos.size()},
               {PieceKind::kTanque, pool.listaTanques, nivel->posicionesTanques.size()}};
  for (const auto& k : kinds) {
    for (size_t i = 0; i < std::min(k.count, k.list.size()); ++i) {
      Rect box;
      if (!k.list[i] || !Standing(k.kind, *k.list[i]) || !ScreenBox(*k.list[i], *camera, box))
        continue;
      const auto over = std::find_if(widgets.begin(), widgets.end(),
                                     [&](const Named& w) { return Meets(box, w.rect); });
      if (over == widgets.end()) continue;
      if (cover.pieces++ == 0)
        cover.first =
            std::string(KindName(k.kind)) + " " + std::to_string(i + 1) + " under " + over->name;
    }
  }

  eye.SetPosition(savedAt);
  camera->orthographicSize = savedSize;
  Screen::SetSize(savedWidth, savedHeight);
  UI::Layout();
  return cover;
}
