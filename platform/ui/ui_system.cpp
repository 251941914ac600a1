// Widget pass: layout of the canvas trees that changed, each canvas's list of drawn graphics in
// draw order (storage kept between layouts), pointer routing and drawing.
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <bit>
#include <cstdint>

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
// Live canvases in draw order: by sorting order, then creation.
std::vector<Canvas*> g_canvasOrder;
bool g_orderChanged = true;
long long g_canvasesLaidOut = 0;
long long g_widgetsPlaced = 0;
ObjectHandle g_pressedButton;
ObjectHandle g_pressedSlider;

// What a layout walk learns of the tree besides the rectangles.
struct Walk {
  std::vector<Graphic*>* graphics;  // enabled graphics of active widgets, in draw order
  size_t graphicsInTree = 0;        // every graphic met, enabled or not, shown or not
  bool metCanvas = false;           // another canvas below the one laid out
};

// The rectangle, screen pivot and pixel scale children of a widget are placed in.
struct Frame {
  Rect rect;
  Vector2 pivot, scale;
};

void AddGraphics(const GameObject& go, bool drawn, Walk& walk) {
  for (const auto& c : go.components())
    if (Graphic* g = ComponentAs<Graphic>(c.get()); g != nullptr) {
      ++walk.graphicsInTree;
      if (drawn && g->enabled()) walk.graphics->push_back(g);
    }
}

void LayoutChildren(const Transform& parent, const Frame& frame, bool drawn, Walk& walk);

// Places the widget of one transform (a plain object passes its parent's rectangle on) and
// everything below it, switched off or not, so that a rectangle never depends on when its
// widget was last shown; only graphics of active widgets are listed (drawn is false below a
// switched-off object).
void LayoutOne(const Transform& t, const Frame& frame, bool drawn, Walk& walk) {
  GameObject& go = t.gameObject();
  drawn = drawn && go.activeSelf();
  if (t.observer() != nullptr) walk.metCanvas = true;
  RectTransform* rt = go.GetComponent<RectTransform>();
  if (rt == nullptr) {
    AddGraphics(go, false, walk);
    LayoutChildren(t, frame, drawn, walk);
    return;
  }
  rt->Place(frame.rect, frame.pivot, frame.scale);
  AddGraphics(go, drawn, walk);
  LayoutChildren(t, {rt->rect(), rt->screenPivot(), rt->pixelScale()}, drawn, walk);
}

void LayoutChildren(const Transform& parent, const Frame& frame, bool drawn, Walk& walk) {
  for (int i = 0; i < parent.childCount(); ++i) LayoutOne(*parent.GetChild(i), frame, drawn, walk);
}

// The frame of the canvas's children: the screen's safe area in canvas units.
Frame RootFrame(float sf) {
  return {
      {static_cast<float>(Screen::SafeX()) / sf, static_cast<float>(Screen::SafeY()) / sf,
       static_cast<float>(Screen::SafeWidth()) / sf, static_cast<float>(Screen::SafeHeight()) / sf},
      {0, 0},
      {sf, sf}};
}

void LayoutCanvas(Canvas& canvas, float sf) {
  ++g_canvasesLaidOut;
  Canvas::LayoutState& state = canvas.layoutState();
  state.dirty = false;
  state.movedCount = 0;
  state.scale = sf;
  state.screenWidth = Screen::width;
  state.screenHeight = Screen::height;
  state.safeInsetsVersion = Screen::SafeInsetsVersion();
  state.graphics.clear();
  const Frame root = RootFrame(sf);
  GameObject& go = canvas.gameObject();
  if (RectTransform* rt = go.GetComponent<RectTransform>())
    rt->SetLayout(root.rect, root.pivot, root.scale);
  Walk walk{&state.graphics};
  AddGraphics(go, true, walk);
  LayoutChildren(go.transform(), root, true, walk);
  state.holdsCanvas = walk.metCanvas;
  // Room for every graphic of the tree (beyond what the canvas was made with), so that showing
  // one later allocates nothing.
  if (state.graphics.capacity() < walk.graphicsInTree) state.graphics.reserve(walk.graphicsInTree);
}

// Places again only the trees of widgets moved, resized or scaled since the last layout of an
// otherwise unchanged canvas: each in the frame its parent was placed in, as a full layout
// would. False when one is no longer below the canvas (a full layout is needed).
bool PlaceMoved(Canvas& canvas, float sf) {
  Canvas::LayoutState& state = canvas.layoutState();
  for (int i = 0; i < state.movedCount; ++i) {
    const Transform& moved = *state.moved[static_cast<size_t>(i)];
    const Transform* up = moved.parent();
    Frame frame{};
    for (;; up = up->parent()) {
      if (up == nullptr) return false;
      if (up == &canvas.transform()) {
        frame = RootFrame(sf);
        break;
      }
      if (const RectTransform* rt = up->gameObject().GetComponent<RectTransform>()) {
        frame = {rt->rect(), rt->screenPivot(), rt->pixelScale()};
        break;
      }
    }
    Walk walk{nullptr};
    LayoutOne(moved, frame, false, walk);
    ++g_widgetsPlaced;
  }
  state.movedCount = 0;
  return true;
}

void SortCanvases() {
  const auto& live = render_registry::Canvases();
  bool changed = g_orderChanged;
  for (Canvas* c : live) changed = changed || c->sortingOrder != c->layoutState().sortingOrder;
  if (!changed) return;
  g_orderChanged = false;
  g_canvasOrder.assign(live.begin(), live.end());
  for (Canvas* c : g_canvasOrder) c->layoutState().sortingOrder = c->sortingOrder;
  std::sort(g_canvasOrder.begin(), g_canvasOrder.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->serial() < b->serial();
  });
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

// A widget waiting past the safe area's edge, under a phone's notch or home bar.
bool ParkedInInsets(const Graphic& g) {
  const RectTransform* rt = g.rectTransform();
  if (rt == nullptr) return false;
  const Rect& r = rt->screenRect();
  return Screen::ParkedInInsets(r.x, r.y, r.width, r.height);
}

bool SameBits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
}  // namespace

void UI::Layout() {
  SortCanvases();
  for (Canvas* canvas : g_canvasOrder) {
    const float sf = canvas->scaleFactor();
    const Canvas::LayoutState& state = canvas->layoutState();
    if (state.dirty || !SameBits(state.scale, sf) || state.screenWidth != Screen::width ||
        state.screenHeight != Screen::height ||
        state.safeInsetsVersion != Screen::SafeInsetsVersion() ||
        (state.movedCount > 0 && !PlaceMoved(*canvas, sf)))
      LayoutCanvas(*canvas, sf);
  }
}

void UI::MarkAllForLayout() {
  g_orderChanged = true;
  for (Canvas* c : render_registry::Canvases()) c->layoutState().dirty = true;
}

long long UI::canvasesLaidOut() {
  return g_canvasesLaidOut;
}

long long UI::widgetTreesPlaced() {
  return g_widgetsPlaced;
}

void ui_internal::CanvasListChanged() {
  g_orderChanged = true;
  // As much room as the live list has, made when canvases come and go rather than in play.
  const size_t room = render_registry::Canvases().capacity();
  if (g_canvasOrder.capacity() < room) g_canvasOrder.reserve(room);
}

namespace {
// Queries against the current layout (objects may have gone since an older one). A point
// off the screen's safe area reaches no widget, even one that reaches past the area's edge.
Graphic* TopAt(Vector2 p) {
  if (!Screen::InSafeArea(p)) return nullptr;
  for (auto canvas = g_canvasOrder.rbegin(); canvas != g_canvasOrder.rend(); ++canvas) {
    const std::vector<Graphic*>& graphics = (*canvas)->layoutState().graphics;
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
      if (Hits(*it, p)) return *it;
  }
  return nullptr;
}

Button* ButtonUnder(Vector2 p) {
  if (!Screen::InSafeArea(p)) return nullptr;
  for (auto canvas = g_canvasOrder.rbegin(); canvas != g_canvasOrder.rend(); ++canvas) {
    const std::vector<Graphic*>& graphics = (*canvas)->layoutState().graphics;
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
      if (!Hits(*it, p)) continue;
      Button* b = FindUp<Button>((*it)->gameObject());
      if (b == nullptr) return nullptr;  // a panel or picture blocks what lies below
      if (b->interactable()) return b;
      // A dimmed button lets the pointer through.
    }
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

Vector2 UI::TapPoint(const Rect& r) {
  const float x0 = std::max(r.x, 0.0f),
              x1 = std::min(r.x + r.width, static_cast<float>(Screen::width));
  const float y0 = std::max(r.y, 0.0f),
              y1 = std::min(r.y + r.height, static_cast<float>(Screen::height));
  if (x0 < x1 && y0 < y1) return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
  return r.center();
}

bool UI::IsPointerOverWidget(Vector2 p) {
  return RaycastTop(p) != nullptr;
}

void UI::HandlePointer(const PointerFrame& pointer) {
  if (!pointer.pressed && !pointer.held && !pointer.released) return;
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
  UI::Layout();
  for (Canvas* canvas : g_canvasOrder) {
    context.canvasScale = canvas->layoutState().scale;
    for (Graphic* g : canvas->layoutState().graphics)
      if (g->isActiveAndEnabled() && !ParkedInInsets(*g))
        g->Draw(context);  // skips those switched off since
  }
}
}  // namespace ui_internal
