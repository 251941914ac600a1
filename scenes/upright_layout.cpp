#include "scenes/upright_layout.h"

#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {
UprightLayout::Place PlaceOf(const RectTransform& widget) {
  return {widget.anchorMin,        widget.anchorMax, widget.pivot,
          widget.anchoredPosition, widget.sizeDelta, nullptr};
}

// The arrangements of the canvas the widget is under, or nullptr.
UprightLayout* LayoutAbove(const RectTransform& widget) {
  for (const Transform* t = &widget.transform(); t != nullptr; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>() != nullptr)
      return t->gameObject().GetComponent<UprightLayout>();
  return nullptr;
}
}  // namespace

bool UprightLayout::Upright() {
  return Screen::height > Screen::width;
}

void UprightLayout::OnEnable() {
  Refresh();
}

void UprightLayout::LateUpdate() {
  if (shown_ != (Upright() ? 1 : 0)) Refresh();
}

void UprightLayout::Refresh() {
  shown_ = Upright() ? 1 : 0;
  if (scaler) scaler->referenceResolution = shown_ == 1 ? uprightReference : wideReference;
  for (size_t i = 0; i < entries.size(); ++i) ApplyEntry(i);
}

void UprightLayout::MarkChanged() {
  shown_ = -1;
}

void UprightLayout::ApplyEntry(size_t i) {
  if (i >= entries.size()) return;
  const Entry& e = entries[i];
  GameObject* object = e.widget.Get();
  RectTransform* widget = object ? object->GetComponent<RectTransform>() : nullptr;
  if (widget == nullptr) return;
  const Place& p = shown_ == 1 ? e.upright : e.wide;
  if (p.parent != nullptr && object->transform().parent() != p.parent)
    object->transform().SetParent(p.parent, false);
  widget->anchorMin = p.anchorMin;
  widget->anchorMax = p.anchorMax;
  widget->pivot = p.pivot;
  if (!e.slidesX) widget->anchoredPosition.x = p.anchoredPosition.x;
  if (!e.slidesY) widget->anchoredPosition.y = p.anchoredPosition.y;
  widget->sizeDelta = p.sizeDelta;
}

UprightPlace& UprightPlace::At(Vector2 anchoredPosition) {
  if (layout_) layout_->entries[index_].upright.anchoredPosition = anchoredPosition;
  return Changed();
}

UprightPlace& UprightPlace::Size(Vector2 sizeDelta) {
  if (layout_) layout_->entries[index_].upright.sizeDelta = sizeDelta;
  return Changed();
}

UprightPlace& UprightPlace::Anchor(Vector2 anchor) {
  if (layout_) layout_->entries[index_].upright.anchorMin = anchor;
  if (layout_) layout_->entries[index_].upright.anchorMax = anchor;
  return Changed();
}

UprightPlace& UprightPlace::Pivot(Vector2 pivot) {
  if (layout_) layout_->entries[index_].upright.pivot = pivot;
  return Changed();
}

UprightPlace& UprightPlace::Under(Transform& parent) {
  if (layout_) {
    UprightLayout::Entry& e = layout_->entries[index_];
    // Put back where it was built when the screen turns wide again.
    if (e.wide.parent == nullptr)
      if (GameObject* widget = e.widget.Get()) e.wide.parent = widget->transform().parent();
    e.upright.parent = &parent;
  }
  return Changed();
}

UprightPlace& UprightPlace::SlidesX() {
  if (layout_) layout_->entries[index_].slidesX = true;
  return Changed();
}

UprightPlace& UprightPlace::SlidesY() {
  if (layout_) layout_->entries[index_].slidesY = true;
  return Changed();
}

UprightPlace& UprightPlace::Changed() {
  // Applied with the next refresh, once every field (and which axes slide) is told.
  if (layout_) layout_->MarkChanged();
  return *this;
}

UprightPlace PlaceUpright(RectTransform& widget) {
  UprightLayout* layout = LayoutAbove(widget);
  if (layout == nullptr) {
    LogAuthoringError("widget \"%s\" has an upright place but its canvas does not scale upright",
                      widget.gameObject().name().c_str());
    return {nullptr, 0};
  }
  UprightLayout::Entry e;
  e.widget = widget.gameObject().handle();
  e.wide = e.upright = PlaceOf(widget);
  layout->entries.push_back(e);
  layout->MarkChanged();
  return {layout, layout->entries.size() - 1};
}

void PlaceUpright(RectTransform& widget, Vector2 anchoredPosition, Vector2 sizeDelta) {
  PlaceUpright(widget).At(anchoredPosition).Size(sizeDelta);
}

void ScaleUpright(CanvasScaler& scaler) {
  UprightLayout* layout = scaler.gameObject().GetComponent<UprightLayout>();
  if (layout == nullptr) layout = scaler.gameObject().AddComponent<UprightLayout>();
  layout->scaler = &scaler;
  layout->wideReference = scaler.referenceResolution;
  layout->uprightReference = {1080, 1920};
  layout->Refresh();
}
