// LocalAdService: the load / show / close state machine on the unscaled clock.
#include "platform/ads/local_ad_service.h"

#include "platform/core/log.h"
#include "platform/core/time.h"

LocalAdService::LocalAdService() {
  Engine::AddSystem(this);
}

LocalAdService::~LocalAdService() {
  Engine::RemoveSystem(this);
}

void LocalAdService::Initialize(const std::string& appId) {
  appId_ = appId;
  initialized_ = true;
}

void LocalAdService::LoadAd(const AdRequest& /*request*/, const std::string& adUnitId) {
  if (state_ == State::kLoaded || state_ == State::kLoading) return;
  // Comes before the showing check, so a request refused here is never queued and Finish can start
  // the queued load without testing again, even if fill was switched off meanwhile.
  if (!initialized_ || adUnitId.empty() || !fillAvailable_) {
    LogWarning("rewarded video not loaded: %s", !initialized_      ? "service not initialised"
                                                : adUnitId.empty() ? "no ad unit id"
                                                                   : "no video available");
    return;
  }
  // A load asked for while a video shows is kept for after it (one video object).
  if (state_ == State::kShowing) {
    pendingLoad_ = true;
    return;
  }
  // A delay of zero or less makes IsLoaded true on return; otherwise BeginFrame counts it down.
  state_ = loadDelay_ > 0 ? State::kLoading : State::kLoaded;
  remaining_ = loadDelay_;
}

void LocalAdService::Show() {
  if (state_ != State::kLoaded) return;
  state_ = State::kShowing;
  remaining_ = kShowSeconds;
}

void LocalAdService::Close() {
  if (state_ != State::kShowing) return;
  Finish(false);
}

void LocalAdService::Finish(bool watched) {
  state_ = State::kEmpty;
  remaining_ = 0;
  if (watched) PostRewarded({"reward", 1});
  PostClosed();
  // Runs before the posted events are delivered, so with no delay a closed handler already finds
  // the next video loaded.
  if (pendingLoad_) {
    pendingLoad_ = false;
    state_ = loadDelay_ > 0 ? State::kLoading : State::kLoaded;
    remaining_ = loadDelay_;
  }
}

void LocalAdService::BeginFrame() {
  const float dt = Time::unscaledDeltaTime;
  if (state_ == State::kLoading) {
    // With a delay of 0.05 and frames of 0.02, this leaves 0.03, 0.01, then -0.01, so the third
    // frame loads.
    remaining_ -= dt;
    if (remaining_ <= 0) state_ = State::kLoaded;
  } else if (state_ == State::kShowing) {
    remaining_ -= dt;
    if (remaining_ <= 0) Finish(true);
  }
  DeliverPending();
}

// The load delay and fill setting survive; LoadAd fails until Initialize runs again.
void LocalAdService::Reset() {
  state_ = State::kEmpty;
  initialized_ = false;
  pendingLoad_ = false;
  remaining_ = 0;
  appId_.clear();
  ClearEvents();
}
