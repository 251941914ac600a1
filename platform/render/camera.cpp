#include "platform/render/camera.h"

#include "platform/core/screen.h"
#include "platform/render/render_registry.h"
#include "platform/scene/game_object.h"

Camera::Camera() : serial_(render_registry::NextSerial()) {}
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
    if (first == nullptr) first = c;
  }
  return first;
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
}

float Camera::PixelsPerUnit() const {
  return static_cast<float>(Screen::height) / (2.0f * orthographicSize);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 c = transform().position();
  const float ppu = PixelsPerUnit();
  return {c.x + (screen.x - static_cast<float>(Screen::width) * 0.5f) / ppu,
          c.y + (screen.y - static_cast<float>(Screen::height) * 0.5f) / ppu, 0};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  return {screen.x / static_cast<float>(Screen::width),
          screen.y / static_cast<float>(Screen::height), 0};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 c = transform().position();
  const float ppu = PixelsPerUnit();
  return {(world.x - c.x) * ppu + static_cast<float>(Screen::width) * 0.5f,
          (world.y - c.y) * ppu + static_cast<float>(Screen::height) * 0.5f, 0};
}
