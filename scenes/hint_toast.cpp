#include "scenes/hint_toast.h"

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/localized_label.h"
#include "scenes/scene_widgets.h"
#include "scenes/upright_layout.h"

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

HintToast& BuildHintToast(Transform& canvas, float above, float aboveUpright) {
  using namespace scene_widgets;
  RectTransform* plate = Widget("Aviso", canvas, kBottom, {0, above}, {1160, 96});
  PlaceUpright(*plate, {0, aboveUpright}, {1040, 96});
  AddImage(plate, nullptr, {kInk.r, kInk.g, kInk.b, 0.92f})->raycastTarget = false;
  Text* label = Label("Texto", plate->transform(), kCenter, {0, 0}, {1120, 80}, 44, std::string());
  PlaceUpright(*label->rectTransform(), {0, 0}, {1000, 80});
  auto* toast = canvas.gameObject().AddComponent<HintToast>();
  toast->plate = &plate->gameObject();
  toast->label = label;
  plate->gameObject().SetActive(false);
  return *toast;
}
