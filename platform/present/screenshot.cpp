// RenderSystem::SaveScreenshot: the drawn frame as a PNG file. The picture is encoded in memory
// and written as a whole-file replacement, like every other file a run writes: the encoder's
// own file writes do not report a full disk, which left an empty picture and a run that said
// it had written it.
#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "platform/core/log.h"
#include "platform/present/render_system.h"
#include "platform/render/render_registry.h"
#include "platform/storage/replace_file.h"

namespace {

// An SDL stream that appends what is written to a string (data1); it cannot be read.
std::string& Bytes(SDL_RWops* stream) {
  return *static_cast<std::string*>(stream->hidden.unknown.data1);
}
Sint64 StreamSize(SDL_RWops* stream) {
  return static_cast<Sint64>(Bytes(stream).size());
}
Sint64 StreamSeek(SDL_RWops* stream, Sint64 offset, int whence) {
  // Only "where am I" is asked of an output stream.
  if (offset != 0 || whence == RW_SEEK_SET) return SDL_SetError("the PNG stream only grows");
  return StreamSize(stream);
}
size_t StreamRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}
size_t StreamWrite(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  Bytes(stream).append(static_cast<const char*>(data), size * count);
  return count;
}
int StreamClose(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

// The surface as PNG bytes; false (SDL's error set) when it cannot be encoded.
bool EncodePng(SDL_Surface* surface, std::string& png) {
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) return false;
  stream->hidden.unknown.data1 = &png;
  stream->size = StreamSize;
  stream->seek = StreamSeek;
  stream->read = StreamRead;
  stream->write = StreamWrite;
  stream->close = StreamClose;
  return IMG_SavePNG_RW(surface, stream, /*freedst=*/1) == 0;
}

}  // namespace

bool RenderSystem::SaveScreenshot(const std::string& path) {
  if (render_registry::Target() == nullptr) {
    LogError("screenshot %s: nothing is drawn in this run", path.c_str());
    return false;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(render_registry::Target(), &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  std::string png;
  const bool encoded =
      shot != nullptr &&
      SDL_RenderReadPixels(render_registry::Target(), nullptr, SDL_PIXELFORMAT_ABGR8888,
                           shot->pixels, shot->pitch) == 0 &&
      EncodePng(shot, png);
  if (!encoded) LogError("screenshot %s: %s", path.c_str(), SDL_GetError());
  SDL_FreeSurface(shot);
  return encoded && ReplaceFile(path, png, "screenshot");
}
