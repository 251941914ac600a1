// RewardOverlay: follows the local service's showing state once per frame.
#include "scenes/reward_overlay.h"

#include <cmath>
#include <string>

#include "platform/ads/local_ad_service.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

LocalAdService* RewardOverlay::Service() {
  return dynamic_cast<LocalAdService*>(&AdService::Instance());
}

void RewardOverlay::Cerrar() {
  if (LocalAdService* service = Service()) service->Close();
}

void RewardOverlay::Update() {
  const LocalAdService* service = Service();
  const bool showing = service && service->IsShowing();
  if (panel && panel->activeSelf() != showing) panel->SetActive(showing);
  if (!showing) {
    shownSeconds_ = -1;
    return;
  }
  // The label changes once a second; short texts stay in the string's own buffer.
  const int seconds = static_cast<int>(std::ceil(service->SecondsLeft()));
  if (seconds != shownSeconds_ && cuentaAtras) {
    shownSeconds_ = seconds;
    cuentaAtras->text = std::to_string(seconds);
  }
}
