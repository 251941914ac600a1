#include "platform/render/renderer.h"

#include "platform/render/render_registry.h"

Renderer::Renderer() : serial_(render_registry::NextSerial()) {}
Renderer::~Renderer() {
  render_registry::Remove(render_registry::Renderers(), this);
}
void Renderer::OnEnable() {
  render_registry::Add(render_registry::Renderers(), this);
}
bool Renderer::OpaqueCover(RenderContext&, SDL_Rect&) {
  return false;
}
void Renderer::OnDisable() {
  render_registry::Remove(render_registry::Renderers(), this);
}
