// Widget pass: layout of every canvas tree, the list of drawn graphics in draw order (reused
// every frame), pointer routing and drawing.
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/screen.h"
#include "platform/render/render_context.h"
#include "platform/render/render_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace {
struct DrawItem {
  Graphic* graphic;
  float canvasScale;
};
std::vector<DrawItem> g_items;  // draw order: canvases by order, then depth-first tree order
std::vector<Canvas*> g_canvasOrder;
ObjectHandle g_pressedButton;
ObjectHandle g_pressedSlider;

void LayoutChildren(const Transform& parent, const Rect& rect, Vector2 pivot, Vector2 scale,
                    float canvasScale) {
  for (int i = 0; i < parent.childCount(); ++i) {
    Transform* child = parent.GetChild(i);
    GameObject& go = child->gameObject();
    if (!go.activeSelf()) continue;
    RectTransform* rt = go.GetComponent<RectTransform>();
    if (rt == nullptr) {  // a plain object passes its parent's rectangle on
      LayoutChildren(*child, rect, pivot, scale, canvasScale);
      continue;
    }
    rt->Place(rect, pivot, scale);
    for (const auto& c : go.components())
      if (auto* g = ComponentAs<Graphic>(c.get()); g != nullptr && g->enabled())
        g_items.push_back({g, canvasScale});
    LayoutChildren(*child, rt->rect(), rt->screenPivot(), rt->pixelScale(), canvasScale);
  }
}

// The nearest live component of type T on the object or up its tree.
template <class T>
T* FindUp(GameObject& from) {
  for (Transform* t = &from.transform(); t != nullptr; t = t->parent()) {
    T* c = t->gameObject().GetComponent<T>();
    if (c != nullptr && c->isActiveAndEnabled()) return c;
    if (t->gameObject().GetComponent<Canvas>() != nullptr) break;
  }
  return nullptr;
}

bool Hits(const Graphic* g, Vector2 p) {
  const RectTransform* rt = g->rectTransform();
  return g->raycastTarget && rt != nullptr && rt->screenRect().Contains(p);
}
}  // namespace

void UI::Layout() {
  g_items.clear();
  const auto& live = render_registry::Canvases();
  g_canvasOrder.assign(live.begin(), live.end());
  std::sort(g_canvasOrder.begin(), g_canvasOrder.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->serial() < b->serial();
  });
  for (Canvas* canvas : g_canvasOrder) {
    const float sf = canvas->scaleFactor();
    const Rect root{0, 0, Screen::width / sf, Screen::height / sf};
    GameObject& go = canvas->gameObject();
    if (RectTransform* rt = go.GetComponent<RectTransform>()) rt->SetLayout(root, {0, 0}, {sf, sf});
    for (const auto& c : go.components())
      if (auto* g = ComponentAs<Graphic>(c.get()); g != nullptr && g->enabled())
        g_items.push_back({g, sf});
    LayoutChildren(go.transform(), root, {0, 0}, {sf, sf}, sf);
  }
}

namespace {
// Queries against the current layout (objects may have gone since an older one).
Graphic* TopAt(Vector2 p) {
  for (auto it = g_items.rbegin(); it != g_items.rend(); ++it)
    if (Hits(it->graphic, p)) return it->graphic;
  return nullptr;
}

Button* ButtonUnder(Vector2 p) {
  for (auto it = g_items.rbegin(); it != g_items.rend(); ++it) {
    if (!Hits(it->graphic, p)) continue;
    Button* b = FindUp<Button>(it->graphic->gameObject());
    if (b == nullptr) return nullptr;  // a panel or picture blocks what lies below
    if (b->interactable()) return b;
    // A dimmed button lets the pointer through.
  }
  return nullptr;
}
}  // namespace

Graphic* UI::RaycastTop(Vector2 p) {
  Layout();
  return TopAt(p);
}

Button* UI::ButtonAt(Vector2 p) {
  Layout();
  return ButtonUnder(p);
}

bool UI::IsPointerOverWidget(Vector2 p) {
  return RaycastTop(p) != nullptr;
}

void UI::HandlePointer(const PointerFrame& pointer) {
  Layout();
  if (pointer.pressed) {
    Button* b = ButtonUnder(pointer.position);
    g_pressedButton = b ? b->gameObject().handle() : ObjectHandle{};
    Slider* s = nullptr;
    if (Graphic* top = TopAt(pointer.position)) s = FindUp<Slider>(top->gameObject());
    g_pressedSlider = (s && s->interactable) ? s->gameObject().handle() : ObjectHandle{};
  }
  if (GameObject* go = g_pressedSlider.Get();
      go && (pointer.pressed || pointer.held || pointer.released)) {
    if (Slider* s = go->GetComponent<Slider>(); s && s->interactable) s->DragTo(pointer.position.x);
  }
  if (pointer.released) {
    GameObject* pressed = g_pressedButton.Get();
    g_pressedButton = {};
    g_pressedSlider = {};
    Button* b = ButtonUnder(pointer.position);
    if (pressed != nullptr && b != nullptr && &b->gameObject() == pressed) b->Click();
  }
}

void UI::ResetPointer() {
  g_pressedButton = {};
  g_pressedSlider = {};
}

namespace ui_internal {
void DrawAll(UiContext& context) {
  for (const DrawItem& item : g_items) {
    if (!item.graphic->isActiveAndEnabled()) continue;  // switched off since the layout
    context.canvasScale = item.canvasScale;
    item.graphic->Draw(context);
  }
}
}  // namespace ui_internal
