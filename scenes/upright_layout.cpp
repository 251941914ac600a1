#include "scenes/upright_layout.h"

#include "platform/core/screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

bool UprightLayout::Upright() {
  return Screen::height > Screen::width;
}

void UprightLayout::OnEnable() {
  Apply();
}

void UprightLayout::LateUpdate() {
  if (shown_ != (Upright() ? 1 : 0)) Apply();
}

void UprightLayout::Apply() {
  const bool turned = Upright();
  shown_ = turned ? 1 : 0;
  if (widget) {
    const Place& p = turned ? upright : wide;
    widget->anchoredPosition = p.anchoredPosition;
    widget->sizeDelta = p.sizeDelta;
  }
  if (scaler) scaler->referenceResolution = turned ? uprightReference : wideReference;
}

void PlaceUpright(RectTransform& widget, Vector2 anchoredPosition, Vector2 sizeDelta) {
  auto* layout = widget.gameObject().AddComponent<UprightLayout>();
  layout->widget = &widget;
  layout->wide = {widget.anchoredPosition, widget.sizeDelta};
  layout->upright = {anchoredPosition, sizeDelta};
}

void ScaleUpright(CanvasScaler& scaler) {
  auto* layout = scaler.gameObject().AddComponent<UprightLayout>();
  layout->scaler = &scaler;
  layout->wideReference = scaler.referenceResolution;
}
