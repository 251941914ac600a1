// Live lists of renderers, cameras and canvases (internal to the rendering layer). Components
// join on OnEnable and leave on OnDisable or destruction; the lists keep their storage.
#pragma once

#include <cstdint>
#include <vector>

class Renderer;
class Camera;
class Canvas;
struct SDL_Renderer;

namespace render_registry {
std::vector<Renderer*>& Renderers();
std::vector<Camera*>& Cameras();
std::vector<Canvas*>& Canvases();
// Increasing creation numbers shared by every drawn thing.
uint64_t NextSerial();
// Numbers from 1 again, when no renderer, camera or canvas is alive (after Engine::Reset), so
// every run in one process numbers its drawn things, and seeds its particles, alike. Does
// nothing while any is alive.
void RestartSerials();
// Adds p once / removes it (no-op when absent).
template <class T>
void Add(std::vector<T*>& list, T* p) {
  for (T* q : list)
    if (q == p) return;
  list.push_back(p);
}
template <class T>
void Remove(std::vector<T*>& list, T* p) {
  std::erase(list, p);
}
// The SDL renderer frames are drawn into (nullptr while nothing is drawn), and how many times
// it was replaced, so that cached textures can tell they belong to an old one.
SDL_Renderer* Target();
unsigned TargetGeneration();
// Draws into this renderer from now on (the render system's Attach).
void SetTarget(SDL_Renderer* renderer);
// Drops every uploaded sprite texture (the sprite library was cleared).
void ForgetTextures();
}  // namespace render_registry
