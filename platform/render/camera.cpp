#include "platform/render/camera.h"

#include "platform/core/screen.h"
#include "platform/render/render_registry.h"
#include "platform/scene/game_object.h"

Camera::Camera() : serial_(render_registry::NextSerial()) {}
// A camera destroyed while still listed would leave main() a dangling pointer.
Camera::~Camera() {
  render_registry::Remove(render_registry::Cameras(), this);
}
void Camera::OnEnable() {
  render_registry::Add(render_registry::Cameras(), this);
}
void Camera::OnDisable() {
  render_registry::Remove(render_registry::Cameras(), this);
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : render_registry::Cameras()) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
    // Only a fallback: a tagged camera may still come later in the list.
    if (first == nullptr) first = c;
  }
  return first;
}

namespace {
// The centre of the view in surface pixels.
Vector2 ViewCentre() {
  return {static_cast<float>(Screen::viewX) + static_cast<float>(Screen::viewWidth) * 0.5f,
          static_cast<float>(Screen::viewY) + static_cast<float>(Screen::viewHeight) * 0.5f};
}
}  // namespace

float Camera::aspect() const {
  return static_cast<float>(Screen::viewWidth) / static_cast<float>(Screen::viewHeight);
}

float Camera::PixelsPerUnit() const {
  return static_cast<float>(Screen::viewHeight) / (2.0f * orthographicSize);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 c = transform().position();
  const float ppu = PixelsPerUnit();
  const Vector2 centre = ViewCentre();
  return {c.x + (screen.x - centre.x) / ppu, c.y + (screen.y - centre.y) / ppu, 0};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  return {(screen.x - static_cast<float>(Screen::viewX)) / static_cast<float>(Screen::viewWidth),
          (screen.y - static_cast<float>(Screen::viewY)) / static_cast<float>(Screen::viewHeight),
          0};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 c = transform().position();
  const float ppu = PixelsPerUnit();
  const Vector2 centre = ViewCentre();
  return {(world.x - c.x) * ppu + centre.x, (world.y - c.y) * ppu + centre.y, 0};
}
