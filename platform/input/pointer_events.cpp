// Pointer calls: OnMouseDown / OnMouseDrag / OnMouseUp for a primary-button press that began
// on a collider (triggers included), hit-tested through the main camera.
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_state.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace {
// The object under the current press; a handle, since it may be destroyed while held.
ObjectHandle g_pressed;

template <class Fn>
void SendTo(ObjectHandle handle, Fn&& fn) {
  GameObject* object = handle.Get();
  if (object == nullptr || !object->activeInHierarchy()) return;
  const auto& components = object->components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->isActiveAndEnabled()) fn(*c);
  }
}

ObjectHandle HitUnderPointer() {
  Camera* camera = Camera::main();
  // A press outside the world view (past the window's edge, in the bars around the view)
  // reaches no collider.
  if (camera == nullptr || !Screen::InView(Input::mousePosition().xy())) return {};
  Vector3 world = camera->ScreenToWorldPoint(Input::mousePosition());
  Collider2D* hit = Physics2D::OverlapPoint(world.xy());
  return hit != nullptr ? hit->gameObject().handle() : ObjectHandle{};
}
}  // namespace

namespace input_detail {
void DispatchPointerCalls() {
  if (Input::GetMouseButtonDown(0)) {
    // A new press while one was pending (release and press in one frame) closes the old one.
    if (g_pressed.slot != 0) SendTo(g_pressed, [](Component& c) { c.OnMouseUp(); });
    g_pressed = HitUnderPointer();
    SendTo(g_pressed, [](Component& c) { c.OnMouseDown(); });
  } else if (!Input::GetMouseButton(0)) {
    if (g_pressed.slot != 0) {
      ObjectHandle released = g_pressed;
      g_pressed = {};
      SendTo(released, [](Component& c) { c.OnMouseUp(); });
    }
  } else if (g_pressed.slot != 0) {
    SendTo(g_pressed, [](Component& c) { c.OnMouseDrag(); });
  }
}

void ResetPointerCalls() {
  g_pressed = {};
}
}  // namespace input_detail
