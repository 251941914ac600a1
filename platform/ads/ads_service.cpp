// Advertising: the main-loop event queue and the installed service.
#include "platform/ads/ads_service.h"

#include "platform/ads/local_ad_service.h"

namespace {
AdService* g_installed = nullptr;
}  // namespace

void RewardedVideo::PostRewarded(AdReward reward) {
  std::lock_guard lock(mutex_);
  pending_.push_back({true, std::move(reward)});
}

void RewardedVideo::PostClosed() {
  std::lock_guard lock(mutex_);
  pending_.push_back({false, {}});
}

void RewardedVideo::DeliverPending() {
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return;
    delivering_.swap(pending_);
  }
  // Handlers run unlocked: they may load the next video, which posts nothing yet but may.
  for (const Pending& event : delivering_) {
    if (event.rewarded)
      OnRewarded.Raise(*this, event.reward);
    else
      OnClosed.Raise(*this);
  }
  delivering_.clear();
}

void RewardedVideo::ClearEvents() {
  std::lock_guard lock(mutex_);
  pending_.clear();
  OnRewarded.Clear();
  OnClosed.Clear();
}

AdService& AdService::Instance() {
  if (g_installed) return *g_installed;
  static LocalAdService local;
  return local;
}

void AdService::Install(AdService* service) {
  g_installed = service;
}
