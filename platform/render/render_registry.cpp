// The live lists of the rendering layer and the renderer frames are drawn into.
#include "platform/render/render_registry.h"

namespace render_registry {
namespace {
SDL_Renderer* g_target = nullptr;
unsigned g_targetGeneration = 0;
}  // namespace

std::vector<Renderer*>& Renderers() {
  static auto* list = new std::vector<Renderer*>();  // immortal: components die after exit begins
  return *list;
}
std::vector<Camera*>& Cameras() {
  static auto* list = new std::vector<Camera*>();  // immortal: components die after exit begins
  return *list;
}
std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*> list;
  return list;
}
uint64_t NextSerial() {
  static uint64_t next = 1;
  return next++;
}

SDL_Renderer* Target() {
  return g_target;
}
unsigned TargetGeneration() {
  return g_targetGeneration;
}
void SetTarget(SDL_Renderer* renderer) {
  g_target = renderer;
  ++g_targetGeneration;
}
}  // namespace render_registry
