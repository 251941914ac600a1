// The live lists of the rendering layer and the renderer frames are drawn into.
#include "platform/render/render_registry.h"

#include <cstddef>

namespace render_registry {
namespace {
SDL_Renderer* g_target = nullptr;
unsigned g_targetGeneration = 0;
// Room made once, so that switching pieces, effects and widgets on in play allocates nothing.
constexpr size_t kRoom = 2048;

template <class T>
std::vector<T*>* Reserved() {
  auto* list = new std::vector<T*>();
  list->reserve(kRoom);
  return list;
}
}  // namespace

std::vector<Renderer*>& Renderers() {
  static auto* list = Reserved<Renderer>();  // immortal: components die after exit begins
  return *list;
}
std::vector<Camera*>& Cameras() {
  static auto* list = Reserved<Camera>();  // immortal: components die after exit begins
  return *list;
}
std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*>& list = *Reserved<Canvas>();
  return list;
}
namespace {
uint64_t g_nextSerial = 1;
}  // namespace

uint64_t NextSerial() {
  return g_nextSerial++;
}

void RestartSerials() {
  if (Renderers().empty() && Cameras().empty() && Canvases().empty()) g_nextSerial = 1;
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
