#include "scenes/dimmed_hint.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/hint_toast.h"
#include "scenes/scene_widgets.h"

void DimmedHint::LateUpdate() {
  if (!control || !catcher) return;
  // The catcher takes taps exactly while the control would let them through.
  const bool take = !control->interactable();
  if (catcher->interactable() != take) catcher->SetInteractable(take);
}

DimmedHint* AddDimmedHint(Button& control, HintToast& toast, std::function<Hint()> reason) {
  RectTransform* area = scene_widgets::Stretch("Pista apagado", control.transform());
  auto* hint = area->gameObject().AddComponent<DimmedHint>();
  hint->control = &control;
  hint->toast = &toast;
  hint->reason = std::move(reason);
  hint->catcher = scene_widgets::AddButton(area, nullptr, [hint] {
    // The control woke since the catcher last looked (earlier in this frame): the tap is its.
    if (hint->control && hint->control->interactable()) return hint->control->Click();
    if (!hint->toast || !hint->reason) return;
    const Hint h = hint->reason();
    if (h.id != TextId::kCount) hint->toast->Show(h.id, h.place);
  });
  // Invisible: it is only a place for the tap to land.
  area->gameObject().GetComponent<Image>()->color = {1, 1, 1, 0};
  hint->catcher->SetInteractable(!control.interactable());
  return hint;
}
