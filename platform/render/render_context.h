// RenderContext and UiContext: what a renderer or a widget needs to draw one frame. Internal to
// the rendering layer; game code never uses them.
#pragma once

#include <vector>

#include <SDL.h>

#include "platform/core/math.h"
#include "platform/render/frame_fill.h"
#include "platform/render/picture_opacity.h"

struct Sprite;
class Camera;

// What a picture is drawn from: its texture, the pixels it was made from (or nullptr: see
// DrawContext::Copy) and where its texels are opaque.
struct PictureSource {
  SDL_Texture* texture = nullptr;
  const SDL_Surface* pixels = nullptr;
  PictureOpacity opacity;
};

// Shared drawing helpers and the frame's scratch buffers (grown once, reused every frame).
class DrawContext {
 public:
  SDL_Renderer* sdl = nullptr;
  int screenW = 0, screenH = 0;
  // The frame's counts, which every draw below adds to (not owned; nullptr: not counted).
  FrameFill* fill = nullptr;
  // Texture of a sprite (uploaded on first use); nullptr for no sprite.
  SDL_Texture* Texture(const Sprite* sprite);
  // Texture, pixels and opacity of a sprite's picture (the texture uploaded on first use).
  PictureSource Source(const Sprite* sprite);
  // Draws only inside clip (pixels of this context, y down) from now on; nullptr: everywhere.
  // What the clip leaves out stays as it was; what it lets through is drawn as without it.
  void SetClip(const SDL_Rect* clip);
  // Scratch vertex and index buffers, cleared (not freed) at each use.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  // Pushes one vertex at a pixel position (y down).
  void Vertex(float px, float py, Color c, float u, float v);
  // Draws the scratch buffers with a texture (nullptr: a white one), then clears them.
  void Flush(SDL_Texture* texture);
  // Draws a texture unturned into the pixel rectangle dst (y down), as SDL_RenderCopyF does.
  // pixels: the picture the texture was made from, or nullptr. With it, a scaled picture that
  // crosses the edge of the software renderer's target is cut to its visible pixels here, the
  // same pixels SDL would draw, instead of SDL stretching all of it into a new scratch surface.
  void Copy(SDL_Texture* texture, const SDL_Surface* pixels, const SDL_FRect& dst);
  // Copy of a picture tinted: blended with what is below, or, when the picture and the tint
  // are both wholly opaque, written over it, which leaves the same pixels for less work.
  void Copy(const PictureSource& picture, SDL_Color tint, const SDL_FRect& dst);
  // The same for a copy turned by angle degrees (clockwise, y down) about centre (pixels from
  // dst's corner) and mirrored per flip, as SDL_RenderCopyExF draws it; with SDL's software
  // renderer it is turned here, into the same pixels, instead of into new scratch surfaces.
  void CopyTurned(SDL_Texture* texture, const SDL_Surface* pixels, const SDL_FRect& dst,
                  double angle, SDL_FPoint centre, SDL_RendererFlip flip);
  // Lets go of the texture Copy cuts into (destroying it while its renderer lives).
  static void ForgetScratch(bool destroy);
  // How many copies were cut to their visible pixels (or turned) here so far (for tests).
  static int CutCount();
  static SDL_Color ToSdl(Color c);

 private:
  // Counts the pixels of a convex polygon of n <= 4 points (y down, this context's pixels)
  // drawn with texture's blend mode (geometry without a texture blends), inside the clip
  // unless SDL draws it unclipped.
  void CountFill(const SDL_FPoint* points, int n, SDL_Texture* texture, bool unclipped);
  // Counts the scratch buffers' triangles as one draw.
  void CountGeometry(SDL_Texture* texture);
  SDL_Rect clip_{};
  bool clipped_ = false;
};

class RenderContext : public DrawContext {
 public:
  const Camera* camera = nullptr;
  // World to pixel mapping of this frame: px = (x - cx) * ppu + w/2, py = h/2 - (y - cy) * ppu.
  float ppu = 1, cx = 0, cy = 0;
  float PixelX(float x) const { return (x - cx) * ppu + static_cast<float>(screenW) * 0.5f; }
  float PixelY(float y) const { return static_cast<float>(screenH) * 0.5f - (y - cy) * ppu; }
  // The pixel rectangle (y down) of a picture w x h pixels large with its pivot (fractions of
  // the picture: x from the left, y from the bottom) on the world point p, unturned, mirrored
  // about the pivot per flip.
  SDL_FRect PictureRect(Vector2 p, float w, float h, Vector2 pivot, bool flipX, bool flipY) const;
  // Whether a picture turned `degrees` and mirrored per flip is drawn as a plain copy.
  static bool IsUnturned(float degrees, bool flipX, bool flipY);
  // Draws a picture into PictureRect turned `degrees` counter-clockwise about the pivot,
  // mirrored about it per flip, tinted. Skipped when off screen or under 0.01 px.
  void Picture(const PictureSource& picture, Vector2 p, float degrees, float w, float h,
               Vector2 pivot, bool flipX, bool flipY, Color tint);
  // A strip of quads along points with per-point widths and colours (lines and trails).
  void Strip(const Vector2* points, int count, float startWidth, float endWidth, Color startColor,
             Color endColor, SDL_Texture* texture);
};

class UiContext : public DrawContext {
 public:
  // Screen pixels per canvas unit of the canvas being drawn.
  float canvasScale = 1;
  // Screen pixels, y up, to SDL pixels, y down.
  float PixelY(float y) const { return static_cast<float>(screenH) - y; }
};
