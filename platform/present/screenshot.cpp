// RenderSystem::SaveScreenshot: the drawn frame as a PNG file.
#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/log.h"
#include "platform/present/render_system.h"
#include "platform/render/render_registry.h"

bool RenderSystem::SaveScreenshot(const std::string& path) {
  if (render_registry::Target() == nullptr) {
    LogError("screenshot %s: nothing is drawn in this run", path.c_str());
    return false;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(render_registry::Target(), &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  bool ok = shot != nullptr &&
            SDL_RenderReadPixels(render_registry::Target(), nullptr, SDL_PIXELFORMAT_ABGR8888,
                                 shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) LogError("screenshot %s: %s", path.c_str(), SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}
