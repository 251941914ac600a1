// RenderSystem: draws the world (every enabled Renderer through the main camera) and then the
// widgets, once per frame in the engine's Render hook. Without a screen it still routes the
// pointer to widgets (laying them out when the pointer is used), so headless runs and tests
// behave like windowed ones.
#pragma once

#include <string>
#include <vector>

#include "platform/render/frame_fill.h"

struct SDL_Renderer;
struct Sprite;

struct RenderSystem {
  // Plugs the world and widget passes into the engine (idempotent).
  static void Install();
  // Draws into this SDL renderer from now on (not owned). Pass nullptr to stop drawing; the
  // textures made for the old renderer are released first.
  static void Attach(SDL_Renderer* renderer);
  static SDL_Renderer* renderer();
  static bool HasScreen();
  // Counts Attach calls, so cached textures can tell they belong to an old renderer.
  static unsigned generation();
  // Writes the last drawn frame as a PNG. False (logged) without a screen or on a write error.
  static bool SaveScreenshot(const std::string& path);
  // The sprites the next frame would draw as things stand: those of enabled sprite renderers
  // and of enabled images below active canvases, in no set order. Culling and a frame's own
  // changes aside, so it may hold a few more or fewer (for decoding them ahead).
  static std::vector<const Sprite*> PicturesOnShow();
  // Renderers drawn in the last frame (those hidden whole behind opaque ones are not).
  static int lastDrawCount();
  // What the last drawn frame filled (frame_fill.h); nothing before the first.
  static FrameFill lastFrameFill();
};
