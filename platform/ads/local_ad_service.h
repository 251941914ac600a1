// LocalAdService: an advertising service without network. A load succeeds after loadDelay
// seconds (at once by default); Show starts a full-screen in-game feature with a countdown
// of kShowSeconds of unscaled time and a close control. Watched to the end it raises
// reward-earned, then closed; closed early it raises only closed. The rendering layer draws
// the feature while IsShowing() and calls Close() from its close control.
#pragma once

#include <string>

#include "platform/ads/ads_service.h"
#include "platform/core/engine.h"

class LocalAdService final : public AdService, public RewardedVideo, public EngineSystem {
 public:
  static constexpr float kShowSeconds = 5.0f;

  // Registers itself as an engine system (for its countdown and event delivery).
  LocalAdService();
  ~LocalAdService() override;

  void Initialize(const std::string& appId) override;
  RewardedVideo& rewardedVideo() override { return *this; }

  // Loads need Initialize first and a non-empty ad unit id; otherwise they fail (logged).
  // A load asked for while the feature shows starts when it closes.
  void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
  bool IsLoaded() const override { return state_ == State::kLoaded; }
  void Show() override;

  // The feature is on screen.
  bool IsShowing() const { return state_ == State::kShowing; }
  // Seconds left on the countdown while showing, else 0.
  float SecondsLeft() const { return state_ == State::kShowing ? remaining_ : 0.0f; }
  // The close control: ends the feature early (closed only, no reward).
  void Close();

  bool initialized() const { return initialized_; }
  const std::string& appId() const { return appId_; }
  // Seconds of unscaled time a load takes; 0 loads inside LoadAd.
  void SetLoadDelay(float seconds) { loadDelay_ = seconds; }
  // With false, loads fail as if no video were available.
  void SetFillAvailable(bool available) { fillAvailable_ = available; }

  // EngineSystem: advances loads and the countdown, then delivers events.
  void BeginFrame() override;
  // Back to the uninitialised state; handlers and queued events are dropped.
  void Reset() override;

 private:
  enum class State { kEmpty, kLoading, kLoaded, kShowing };
  // Ends the showing feature: reward (when watched) then closed, queued for the next frame.
  void Finish(bool watched);

  State state_ = State::kEmpty;
  bool pendingLoad_ = false;  // LoadAd arrived while showing
  bool initialized_ = false;
  bool fillAvailable_ = true;
  float loadDelay_ = 0.0f;
  float remaining_ = 0.0f;  // load time or countdown left, seconds
  std::string appId_;
};
