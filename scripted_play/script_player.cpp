// ScriptPlayer: event timing, raw input events and expectations. The game macros (click,
// shoot, ability) are in pointer_macros.cpp.
#include "scripted_play/script_player.h"

#include <cmath>
#include <cstdio>

#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/inspect/state_dump.h"
#include "platform/render/camera.h"
#include "scripted_play/dump_path.h"
#include "scripted_play/game_state.h"

namespace {
// Float sums of frame lengths land a hair off the times written in a script.
constexpr double kTimeSlack = 1e-6;
}  // namespace

ScriptPlayer::ScriptPlayer(std::string label) : label_(std::move(label)) {}

void ScriptPlayer::SetEvents(std::deque<ScriptEvent> events) {
  events_ = std::move(events);
  completed_ = 0;
  running_ = false;
  step_ = Step::kIdle;
  touches_.Forget();
  state_.reset();
  problems_.clear();
  lastShot_ = {};
}

// The index returned is a position in the current list, so it loses its meaning once
// ForgetFinished or SetEvents replaces that list.
int ScriptPlayer::Append(ScriptEvent event) {
  events_.push_back(std::move(event));
  return eventCount() - 1;
}

void ScriptPlayer::ForgetFinished() {
  if (!Finished()) return;
  events_.clear();
  completed_ = 0;
}

bool ScriptPlayer::Due(const ScriptEvent& e) const {
  switch (e.when) {
    case ScriptEvent::When::kNow:
      return true;
    case ScriptEvent::When::kTime:
      return Time::unscaledTime >= e.t - kTimeSlack;
    case ScriptEvent::When::kFrame:
      return Time::frameCount >= e.frame;
  }
  return true;
}

void ScriptPlayer::BeforeFrame() {
  state_.reset();  // the frame that just ran changed it
  while (completed_ < eventCount()) {
    if (running_) {
      if (!StepRunning()) return;
      running_ = false;
      step_ = Step::kIdle;
      ++completed_;
      continue;
    }
    const ScriptEvent& e = events_[static_cast<size_t>(completed_)];
    if (!Due(e)) return;
    if (!Start(e)) {
      running_ = true;
      return;
    }
    ++completed_;
  }
}

void ScriptPlayer::ReportUnplayed(const std::string& why) {
  // The last event may be a tap with nothing planned after it. It is counted as played, so it is
  // not reported as left over.
  if (running_ && step_ == Step::kTapDone && afterTap_ == Step::kIdle) {
    running_ = false;
    step_ = Step::kIdle;
    ++completed_;
  }
  const int left = eventCount() - completed_;
  if (left <= 0) return;
  Problem(why + " with " + std::to_string(left) + (left == 1 ? " event" : " events") +
          " not played");
}

// `at` is taken by value, so a caller may pass the same variable as input and output, as the
// touches case does. On false the problem is already reported.
bool ScriptPlayer::ToPixel(const ScriptEvent& e, Vector2 at, Vector2& pixel) {
  if (e.screen) {
    pixel = at;
    return true;
  }
  const Camera* camera = Camera::main();
  if (camera == nullptr) {
    Problem("no main camera to place a world position; use \"screen\": true");
    return false;
  }
  pixel = camera->WorldToScreenPoint({at.x, at.y, 0}).xy();
  return true;
}

bool ScriptPlayer::Start(const ScriptEvent& e) {
  if (e.kind() != ScriptEventKind::kExpect) state_.reset();  // input may change what is read
  Vector2 pixel;
  switch (e.kind()) {
    case ScriptEventKind::kPress:
    case ScriptEventKind::kRelease:
      if (ToPixel(e, e.pointer()->at, pixel))
        Input::FeedMouseButton(e.pointer()->button, e.kind() == ScriptEventKind::kPress, pixel);
      return true;
    case ScriptEventKind::kMove:
      if (ToPixel(e, e.pointer()->at, pixel)) Input::FeedMouseMove(pixel);
      return true;
    case ScriptEventKind::kTouches: {
      std::vector<TouchInjector::Finger> fingers = e.As<ScriptTouches>().fingers;
      for (auto& f : fingers)
        if (!ToPixel(e, f.pixel, f.pixel)) return true;
      touches_.Set(fingers);
      return true;
    }
    case ScriptEventKind::kTouch: {
      const ScriptTouch& t = e.As<ScriptTouch>();
      if (!ToPixel(e, t.at, pixel)) return true;
      InputEvent raw;
      raw.kind = t.phase;
      raw.fingerId = t.finger;
      raw.position = pixel;
      Input::Feed(raw);
      return true;
    }
    case ScriptEventKind::kScroll:
      Input::FeedWheel(e.As<ScriptScroll>().notches);
      return true;
    case ScriptEventKind::kResize:
      Screen::SetSize(e.As<ScriptResize>().width, e.As<ScriptResize>().height);
      return true;
    case ScriptEventKind::kExpect:
      CheckExpect(e.expect());
      return true;
    case ScriptEventKind::kKey: {
      const ScriptKey& k = e.As<ScriptKey>();
      // The same call the window makes for a real key.
      Input::FeedKey(k.key, k.stroke != ScriptKeyStroke::kUp);
      if (k.stroke != ScriptKeyStroke::kPress) return true;
      step_ = Step::kKeyUp;
      afterTap_ = Step::kIdle;
      break;
    }
    case ScriptEventKind::kClick:
      StartClick(e.As<ScriptClick>());
      break;
    case ScriptEventKind::kAbility:
      TapAbility(nullptr);
      break;
    case ScriptEventKind::kShoot:
      step_ = Step::kShootWaitButton;
      buttonRect_ = {-1, -1, 0, 0};
      stepSince_ = Time::unscaledTime;
      StepShootWaitButton(e);
      break;
  }
  return step_ == Step::kIdle;
}

bool ScriptPlayer::TimedOut(double seconds) const {
  return Time::unscaledTime - stepSince_ > seconds;
}

void ScriptPlayer::Problem(const std::string& what) {
  const int index = completed_;
  std::string text = label_ + ": event " + std::to_string(index);
  if (index < eventCount())
    text +=
        std::string(" (") + ScriptEventKindName(events_[static_cast<size_t>(index)].kind()) + ")";
  char when[64];
  std::snprintf(when, sizeof when, " at %.3f s (frame %d): ", Time::unscaledTime, Time::frameCount);
  text += when + what;
  std::fprintf(stderr, "%s\n", text.c_str());
  problems_.push_back(std::move(text));
}

void ScriptPlayer::Abandon(const std::string& what) {
  Problem(what);
  // Lets go of a button the macro may still hold, so that later events do not start in the middle
  // of a drag.
  if (Input::GetMouseButton(0)) Input::FeedMouseButton(0, false, Input::mousePosition().xy());
  step_ = Step::kIdle;
}

void ScriptPlayer::CheckExpect(const ScriptExpect& e) {
  if (!state_) {
    state_ = nlohmann::json::parse(StateDumpText(WriteGameStatics));
    ++stateReadings_;
  }
  std::string why;
  const nlohmann::json* value = ResolveDumpPath(*state_, e.path, why);
  if (value == nullptr) {
    Problem(e.path + ": " + why);
    return;
  }
  if (e.equals && *value != *e.equals) {
    Problem(e.path + ": expected " + e.equals->dump() + ", got " + value->dump());
    return;
  }
  if (!e.min && !e.max) return;
  if (!value->is_number()) {
    Problem(e.path + ": expected a number, got " + value->dump());
    return;
  }
  const double v = value->get<double>();
  if ((e.min && v < *e.min) || (e.max && v > *e.max)) {
    char range[96];
    std::snprintf(range, sizeof range, "expected from %g to %g", e.min ? *e.min : -INFINITY,
                  e.max ? *e.max : INFINITY);
    Problem(e.path + ": " + range + ", got " + value->dump());
  }
}
