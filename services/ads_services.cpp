// Ads as the services singleton: start-up once per run, the advertising service and the
// rewarded video that credits coins. (The progress state and its save file are in ads.cpp.)

#include "content/audios_so.h"
#include "platform/ads/ads_service.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "services/ads.h"

Ads* Ads::instance = nullptr;
void (*Ads::onCoinsChanged)() = nullptr;

namespace {
constexpr int kFrameRateMenu = 300;
}  // namespace

void Ads::Awake() {
  if (instance == nullptr)
    instance = this;
  else if (instance != this)
    GameObject::Destroy(&gameObject());
  GameObject::DontDestroyOnLoad(&gameObject());
  Cargar();
  if (audiosSoTextos)
    AdService::Instance().Initialize(audiosSoTextos->appID);
  else
    LogAuthoringError("Ads: audiosSoTextos is not set; advertising not initialised");
  Application::targetFrameRate = kFrameRateMenu;
  QualitySettings::vSyncCount = 0;
}

void Ads::Start() {
  // The engine still starts an object destroyed at its creation; a copy must not register.
  if (instance != this) return;
  rewardAd = &AdService::Instance().rewardedVideo();
  rewardedHandler_ = rewardAd->OnRewarded.Add([this](RewardedVideo& sender, const AdReward& args) {
    HandleRewardBasedVideoRewarded(sender, args);
  });
  closedHandler_ = rewardAd->OnClosed.Add(
      [this](RewardedVideo& sender) { HandleRewardBasedVideoClosed(sender); });
  PedirReward();
}

void Ads::OnDestroy() {
  if (instance != this) return;
  // Only at the end of a run (or between tests): the handlers must not outlive this object.
  if (rewardAd) {
    rewardAd->OnRewarded.Remove(rewardedHandler_);
    rewardAd->OnClosed.Remove(closedHandler_);
  }
  rewardAd = nullptr;
  instance = nullptr;
}

void Ads::PedirReward() {
  if (!rewardAd) return;
  if (!audiosSoTextos) {
    LogAuthoringError("Ads: audiosSoTextos is not set; no rewarded video requested");
    return;
  }
  rewardAd->LoadAd(AdRequest{}, audiosSoTextos->rewardID);
}

void Ads::MostrarReward() {
  if (rewardAd && rewardAd->IsLoaded()) rewardAd->Show();
}

void Ads::HandleRewardBasedVideoRewarded(RewardedVideo& /*sender*/, const AdReward& /*args*/) {
  coins = Credited(coins, kCoinsReward);
  if (onCoinsChanged) onCoinsChanged();
  Guardar();
}

void Ads::HandleRewardBasedVideoClosed(RewardedVideo& /*sender*/) {
  PedirReward();
}

void Ads::DescribeFields(FieldWriter& w) const {
  w.Bool("instance", instance == this);
  w.Bool("rewardLoaded", rewardAd && rewardAd->IsLoaded());
}
