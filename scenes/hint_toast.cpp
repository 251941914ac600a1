#include "scenes/hint_toast.h"

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "scenes/localized_label.h"
#include "scenes/scene_widgets.h"

void HintToast::Show(TextId id, std::string place) {
  if (!plate || !label) return;
  scene_widgets::Localized(*label).Show(id, std::move(place));
  plate->SetActive(true);
  left_ = kSeconds;
}

bool HintToast::showing() const {
  return plate && plate->activeSelf();
}

void HintToast::Hide() {
  left_ = 0;
  if (plate) plate->SetActive(false);
}

void HintToast::Update() {
  if (left_ <= 0) return;
  left_ -= Time::unscaledDeltaTime;
  if (left_ <= 0) Hide();
}
