// ScriptPlayer's game macros: click, shoot and ability, played as pointer presses, moves and
// releases one frame at a time.
#include <cmath>

#include "level_play/canvas_game_manager.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "scripted_play/object_lookup.h"
#include "scripted_play/script_player.h"
#include "slingshot/ball.h"

namespace {
// How long a shoot waits for each thing a player would wait for (unscaled seconds).
constexpr double kButtonWait = 30;  // the character bar comes back 1.65 s after a launch
constexpr double kLoadWait = 5;     // the tap loads at once; a miss or a pause never does
// Added to kLoadWait, so a loaded character has 10 s in all to come into view.
constexpr double kAimWait = 5;      // the camera glides to the slingshot within about 1 s

// The borders count as on screen, so x equal to the width passes.
bool OnScreen(Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Screen::width) &&
         p.y <= static_cast<float>(Screen::height);
}

bool FullyOnScreen(const Rect& r) {
  return OnScreen(r.min()) && OnScreen(r.max());
}

// Input is taken only while the level is live.
bool Live() {
  return Time::timeScale == 1.0f;
}

// Passes null through, so an empty slot or a dead handle needs no check before the call.
Ball* BallOf(GameObject* object) {
  return object ? object->GetComponent<Ball>() : nullptr;
}
}  // namespace

bool ScriptPlayer::WorldPixel(Vector2 world, Vector2& pixel) {
  return ToPixel(ScriptEvent{}, world, pixel);
}

bool ScriptPlayer::PullEnd(const ScriptEvent& e, Vector2 anchor, float fraction, Vector2& pixel) {
  const Vector2 pull = e.As<ScriptShoot>().pull;
  if (!e.screen) return WorldPixel(anchor + pull * fraction, pixel);
  if (!WorldPixel(anchor, pixel)) return false;
  pixel += pull * fraction;
  return true;
}

// Feeds only the press. StepRunning feeds the release at the same pixel on its next call, then
// goes on to `after`; kIdle there ends the event.
void ScriptPlayer::Tap(Vector2 pixel, Step after) {
  tapPixel_ = pixel;
  afterTap_ = after;
  Input::FeedMouseButton(0, true, pixel);
  step_ = Step::kTapRelease;
}

void ScriptPlayer::StartClick(const ScriptClick& e) {
  const std::vector<GameObject*> found = FindObjectsByPath(e.target);
  if (found.empty()) return Problem("no object is named \"" + e.target + "\"");
  if (found.size() > 1)
    return Problem(std::to_string(found.size()) + " objects match \"" + e.target +
                   "\"; name an ancestor too (\"Parent/" + e.target + "\")");
  GameObject& target = *found.front();
  if (!target.activeInHierarchy()) {
    LogInfo("%s: \"%s\" is hidden; the click does nothing", label_.c_str(), e.target.c_str());
    return;
  }
  Vector2 pixel;
  if (const RectTransform* rt = target.GetComponent<RectTransform>()) {
    UI::Layout();
    pixel = UI::TapPoint(rt->screenRect());
  } else if (const Camera* camera = Camera::main()) {
    pixel = camera->WorldToScreenPoint(target.transform().position()).xy();
  } else {
    return Problem("no main camera to place \"" + e.target + "\" on screen");
  }
  if (!Screen::Contains(pixel))
    LogInfo("%s: \"%s\" is off screen; the tap there does nothing", label_.c_str(),
            e.target.c_str());
  Tap(pixel, Step::kIdle);
}

void ScriptPlayer::TapAbility(GameObject* ball) {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  if (ball == nullptr && gm) ball = gm->LastLaunched();
  const Ball* b = BallOf(ball);
  if (b == nullptr || b->botonHabilidad == nullptr ||
      !b->botonHabilidad->gameObject().activeInHierarchy()) {
    LogInfo("%s: no ability button is shown; the tap does nothing", label_.c_str());
    step_ = Step::kIdle;
    return;
  }
  const RectTransform* rt = b->botonHabilidad->gameObject().GetComponent<RectTransform>();
  UI::Layout();
  Tap(UI::TapPoint(rt->screenRect()), Step::kIdle);
}

void ScriptPlayer::StepShootWaitButton(const ScriptEvent& e) {
  const int character = e.As<ScriptShoot>().character;
  const CanvasGameManager* gm = CanvasGameManager::gm;
  if (gm == nullptr || gm->hudPersonajes == nullptr) return Abandon("no level is open to shoot in");
  const size_t index = static_cast<size_t>(character - 1);
  const Button* button =
      index < gm->botonesPersonajes.size() ? gm->botonesPersonajes[index] : nullptr;
  const GameObject* object = button ? &button->gameObject() : nullptr;
  if (object == nullptr || !object->activeSelf() ||
      object->transform().parent() != &gm->hudPersonajes->transform())
    return Abandon("the character bar has no character " + std::to_string(character));
  // Already in the slingshot (a pull that slid back): a player aims again without a tap.
  if (const Ball* loaded = BallOf(gm->CurrentProjectile());
      loaded && loaded->gameObject().activeInHierarchy() && loaded->isPickable &&
      loaded->personaje == character - 1) {
    step_ = Step::kShootWaitLoaded;
    stepSince_ = Time::unscaledTime;
    return StepShootWaitLoaded(e);
  }
  UI::Layout();
  const Rect rect = object->GetComponent<RectTransform>()->screenRect();
  // A hand waits for the bar to stop sliding before it taps.
  const bool still = rect.x == buttonRect_.x && rect.y == buttonRect_.y &&
                     rect.width == buttonRect_.width && rect.height == buttonRect_.height;
  buttonRect_ = rect;
  if (still && Live() && FullyOnScreen(rect) && UI::ButtonAt(rect.center()) == button) {
    Tap(rect.center(), Step::kShootWaitLoaded);
    return;
  }
  if (TimedOut(kButtonWait))
    Abandon("character button " + std::to_string(character) + " never became clickable");
}

void ScriptPlayer::StepShootWaitLoaded(const ScriptEvent& e) {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  if (gm == nullptr) return Abandon("the level closed before the shot");
  GameObject* object = gm->CurrentProjectile();
  const Ball* ball = BallOf(object);
  const int character = e.As<ScriptShoot>().character;
  const bool loaded = ball && object->activeInHierarchy() && ball->isPickable &&
                      ball->personaje == character - 1 && Live();
  Vector2 anchor, end;
  const bool inView = loaded && WorldPixel(ball->anchorPos, anchor) &&
                      PullEnd(e, ball->anchorPos, 1.0f, end) && OnScreen(anchor) && OnScreen(end);
  if (inView) {
    ball_ = object->handle();
    spawnBefore_ = gm->Outcome().charactersLeft;
    pullStep_ = 0;
    step_ = Step::kShootPull;
    // On the character itself, where the band holds it.
    Vector2 at;
    WorldPixel(object->transform().position().xy(), at);
    Input::FeedMouseButton(0, true, at);
    return;
  }
  if (!loaded && TimedOut(kLoadWait))
    return Abandon("character " + std::to_string(character) + " did not reach the slingshot");
  if (TimedOut(kLoadWait + kAimWait)) Abandon("the slingshot or the pull's end stays off screen");
}

bool ScriptPlayer::StepRunning() {
  const ScriptEvent& e = events_[static_cast<size_t>(completed_)];
  switch (step_) {
    case Step::kIdle:
      return true;
    case Step::kTapRelease:
      Input::FeedMouseButton(0, false, tapPixel_);
      step_ = Step::kTapDone;
      return false;
    case Step::kKeyUp:
      Input::FeedKey(e.As<ScriptKey>().key, false);
      step_ = Step::kTapDone;
      return false;
    case Step::kTapDone:
      step_ = afterTap_;
      stepSince_ = Time::unscaledTime;
      if (step_ == Step::kShootWaitLoaded) StepShootWaitLoaded(e);
      return step_ == Step::kIdle;
    case Step::kShootWaitButton:
      StepShootWaitButton(e);
      return step_ == Step::kIdle;
    case Step::kShootWaitLoaded:
      StepShootWaitLoaded(e);
      return step_ == Step::kIdle;
    case Step::kShootPull: {
      const Ball* ball = BallOf(ball_.Get());
      if (ball == nullptr) {
        Abandon("the character went away during the pull");
        return true;
      }
      ++pullStep_;
      const int pullFrames = e.As<ScriptShoot>().pullFrames;
      const float f = static_cast<float>(pullStep_) / static_cast<float>(pullFrames);
      // Each step from the camera as it stands: the press has stopped it, so the world pull
      // is the one asked for.
      Vector2 at;
      PullEnd(e, ball->anchorPos, f, at);
      Input::FeedMouseMove(at);
      pullEnd_ = at;
      if (pullStep_ >= pullFrames) step_ = Step::kShootHold;
      return false;
    }
    case Step::kShootHold:
      step_ = Step::kShootRelease;  // the drag call of this frame sees the whole pull
      return false;
    case Step::kShootRelease:
      Input::FeedMouseButton(0, false, pullEnd_);
      releaseAt_ = Time::unscaledTime;
      lastShot_ = {completed_, false, Time::frameCount, {}};
      step_ = Step::kShootAfterRelease;
      return false;
    case Step::kShootAfterRelease: {
      const CanvasGameManager* gm = CanvasGameManager::gm;
      lastShot_.launched = gm && gm->Outcome().charactersLeft < spawnBefore_;
      if (const Ball* ball = BallOf(ball_.Get()); ball && ball->rb)
        lastShot_.velocity = ball->rb->velocity();
      LogInfo("%s: event %d (shoot): %s at frame %d, velocity (%.3f, %.3f)", label_.c_str(),
              completed_, lastShot_.launched ? "launched" : "slid back", lastShot_.releaseFrame,
              lastShot_.velocity.x, lastShot_.velocity.y);
      if (!e.As<ScriptShoot>().abilityAfter || !lastShot_.launched) {
        step_ = Step::kIdle;
        return true;
      }
      step_ = Step::kShootWaitAbility;
      [[fallthrough]];
    }
    case Step::kShootWaitAbility:
      if (Time::unscaledTime < releaseAt_ + *e.As<ScriptShoot>().abilityAfter - 1e-6) return false;
      TapAbility(ball_.Get());
      return step_ == Step::kIdle;
  }
  return true;
}
