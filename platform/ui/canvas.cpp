#include "platform/ui/canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/core/screen.h"
#include "platform/render/render_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_system.h"

Canvas::Canvas() : serial_(render_registry::NextSerial()) {
  // Made with the canvas: the first layout of a tree often comes in play (layout is on demand).
  layout_.graphics.reserve(kGraphicsRoom);
}
Canvas::~Canvas() {
  if (isAttached() && transform().observer() == this) transform().SetObserver(nullptr);
  render_registry::Remove(render_registry::Canvases(), this);
  ui_internal::CanvasListChanged();
}
void Canvas::OnEnable() {
  render_registry::Add(render_registry::Canvases(), this);
  transform().SetObserver(this);
  layout_.dirty = true;
  ui_internal::CanvasListChanged();
}
void Canvas::OnPlacementChanged(const Transform& moved) {
  LayoutState& s = layout_;
  if (s.dirty) return;
  // The root's own placement and scale are not read (it is the screen), but a full layout is
  // as cheap to ask for.
  if (&moved == &transform() || s.holdsCanvas || s.movedCount == static_cast<int>(s.moved.size())) {
    s.dirty = true;
    return;
  }
  for (int i = 0; i < s.movedCount; ++i)
    if (s.moved[static_cast<size_t>(i)] == &moved) return;
  s.moved[static_cast<size_t>(s.movedCount++)] = &moved;
}

void Canvas::OnDisable() {
  if (transform().observer() == this) transform().SetObserver(nullptr);
  render_registry::Remove(render_registry::Canvases(), this);
  ui_internal::CanvasListChanged();
}

float Canvas::scaleFactor() const {
  const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
  if (scaler == nullptr || !scaler->enabled()) return 1.0f;
  return scaler->CurrentScale();
}

float CanvasScaler::ScaleFor(Vector2 screen, Vector2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  match = Mathf::Clamp01(match);
  // Blending the logarithms keeps the result symmetric: a screen twice as wide and half as
  // high at match 0.5 scales by 1, where a linear blend would give 1.25.
  const float logW = std::log2(screen.x / reference.x);
  const float logH = std::log2(screen.y / reference.y);
  return std::exp2(logW + (logH - logW) * match);
}

float CanvasScaler::ExpandScaleFor(Vector2 screen, Vector2 reference) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

float CanvasScaler::CurrentScale() const {
  Worked& w = worked_;
  // Compared bit for bit: any change of a setting works the factor out again.
  auto same = [](float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
  };
  const int width = Screen::SafeWidth(), height = Screen::SafeHeight();
  if (w.valid && w.mode == uiScaleMode && w.match == screenMatchMode && w.width == width &&
      w.height == height && same(w.reference.x, referenceResolution.x) &&
      same(w.reference.y, referenceResolution.y) &&
      same(w.matchWidthOrHeight, matchWidthOrHeight) && same(w.scaleFactor, scaleFactor))
    return w.result;
  w = {true,   uiScaleMode,         screenMatchMode,    width,
       height, referenceResolution, matchWidthOrHeight, scaleFactor,
       Work()};
  return w.result;
}

float CanvasScaler::Work() const {
  if (uiScaleMode == ScaleMode::kConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  // The safe area: the whole reference fits where the widgets go.
  const Vector2 screen{static_cast<float>(Screen::SafeWidth()),
                       static_cast<float>(Screen::SafeHeight())};
  if (screenMatchMode == ScreenMatchMode::kExpand)
    return ExpandScaleFor(screen, referenceResolution);
  return ScaleFor(screen, referenceResolution, matchWidthOrHeight);
}
