// FirstShotHint: when the hand shows, where it goes and how it moves.
#include "level_play/first_shot_hint.h"

#include <cmath>

#include "level_play/canvas_game_manager.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "play_shared/hud_layout.h"
#include "play_shared/play_state.h"
#include "services/preference_keys.h"
#include "slingshot/ball.h"

namespace {
// The character bar counts as arrived within this many canvas units of its shown place.
constexpr float kBarArrived = 0.5f;
// A loaded character counts as resting in the slingshot this close to its anchor (world units).
constexpr float kAtRest = 0.01f;
// Tap: the hand comes down from this far above the button (canvas units), presses at this
// scale for the middle of the cycle, and lifts again.
constexpr float kTapHeight = 60;
constexpr float kPressedScale = 0.85f;

float Smooth(float t) {
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return t * t * (3 - 2 * t);
}

bool Active(const GameObject* g) {
  return g && g->activeInHierarchy();
}
}  // namespace

void FirstShotHint::Start() {
  Show(Step::kNone);
  if (PlayerPrefs::GetInt(kFirstShotHintKey, 0) != 0) SetEnabled(false);
}

FirstShotHint::Situation FirstShotHint::Observe() const {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  if (!gm || !play_state::EnJuego() || gm->CambiandoDeNivel()) return Situation::kOut;
  if (Active(gm->pause) || Active(gm->shop) || Active(gm->perdiste)) return Situation::kOut;
  if (gm->hudScore2 && Active(&gm->hudScore2->gameObject())) return Situation::kOut;
  // No live enemy: the level is won (or has none), there is nothing to aim at.
  if (!gm->enemigos || gm->enemigos->childCount() == 0) return Situation::kOut;
  // The level is playable once the character bar has arrived.
  if (!gm->hudPersonajes || !Active(&gm->hudPersonajes->gameObject()) ||
      std::fabs(gm->hudPersonajes->anchoredPosition.y - hud_layout::kBarShownY) > kBarArrived)
    return Situation::kOut;
  const GameObject* first = gm->pelotas[3];  // the first character of an attempt
  if (!first) return Situation::kOut;
  if (!first->activeSelf()) return Situation::kNothingLoaded;
  const Ball* ball = first->GetComponent<Ball>();
  if (ball && ball->isPickable &&
      Vector2::Distance(first->transform().position().xy(), ball->anchorPos) < kAtRest)
    return Situation::kLoaded;
  return Situation::kBusy;
}

void FirstShotHint::Update() {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  if (!gm) return;
  if (gm->spawn < 4) {
    Finish();
    return;
  }
  const Situation now = Observe();
  if (now != situation_) {
    // Every change starts the wait again: the hint waits for a still moment.
    situation_ = now;
    waited_ = 0;
    Show(Step::kNone);
  }
  if (now == Situation::kOut || now == Situation::kBusy) return;
  waited_ += Time::deltaTime;
  if (waited_ < kWait) return;
  if (now == Situation::kNothingLoaded) {
    Show(Step::kTap);
    MoveTap();
  } else {
    Show(Step::kDrag);
    MoveDrag();
  }
}

void FirstShotHint::Show(Step step) {
  step_ = step;
  if (handImage) handImage->SetEnabled(step != Step::kNone);
}

void FirstShotHint::Place(Vector2 pixel, float scale) {
  if (!hand || !handCanvas) return;
  const float s = handCanvas->scaleFactor();
  if (s <= 0) return;
  // The hand hangs from the canvas's bottom-left corner, which is the safe area's.
  const Vector2 corner{static_cast<float>(Screen::SafeX()), static_cast<float>(Screen::SafeY())};
  hand->anchoredPosition = (pixel - corner) * (1 / s);
  hand->transform().SetLocalScale({scale, scale, 1});
}

void FirstShotHint::MoveTap() {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  Button* button = gm ? gm->botonesPersonajes[0] : nullptr;
  const RectTransform* rect = button ? button->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!rect || !Active(&button->gameObject())) {
    Show(Step::kNone);
    return;
  }
  // Down over the first third, pressed over the second, up over the last.
  const float t = std::fmod(waited_ - kWait, kTapCycle) / kTapCycle;
  const float lift = t < 1.0f / 3 ? 1 - Smooth(t * 3) : t < 2.0f / 3 ? 0 : Smooth(t * 3 - 2);
  const float scale = lift == 0 ? kPressedScale : 1;
  UI::Layout();  // the button's rectangle as it is now (only changed trees are laid out)
  const Vector2 centre = rect->screenRect().center();
  Place({centre.x, centre.y + lift * kTapHeight * handCanvas->scaleFactor()}, scale);
}

void FirstShotHint::MoveDrag() {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  const Camera* camera = Camera::main();
  const Ball* ball = gm && gm->pelotas[3] ? gm->pelotas[3]->GetComponent<Ball>() : nullptr;
  if (!camera || !ball) {
    Show(Step::kNone);
    return;
  }
  // Press on the character (0.25 of the cycle), pull back (0.45), hold (0.3).
  const float t = std::fmod(waited_ - kWait, kDragCycle) / kDragCycle;
  const float progress = Smooth((t - 0.25f) / 0.45f);
  const Vector2 from = ball->anchorPos, to = ball->anchorPos + kPull;
  const Vector2 world = from + (to - from) * progress;
  const Vector2 pixel = camera->WorldToScreenPoint({world.x, world.y, 0}).xy();
  Place(pixel, t < 0.25f ? 1 : kPressedScale);
}

void FirstShotHint::Finish() {
  Show(Step::kNone);
  PlayerPrefs::SetInt(kFirstShotHintKey, 1);
  SetEnabled(false);
}

void FirstShotHint::DescribeFields(FieldWriter& out) const {
  out.Ref("hand", hand);
  out.Ref("handImage", handImage);
  out.Ref("handCanvas", handCanvas);
  out.Int("step", static_cast<int>(step_));
}
