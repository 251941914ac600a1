// PictureOpacity: where a picture is wholly opaque, read once from its pixels when its texture
// is made. An opaque picture drawn with an opaque tint needs no blending (it leaves the same
// pixels for less work), and what it hides need not be drawn at all.
#pragma once

struct SDL_Surface;

struct PictureOpacity {
  // Every texel is opaque.
  bool whole = false;
  // The longest run of rows whose every texel is opaque, [top, bottom) counted from the
  // picture's top row; empty (top == bottom) when no row is.
  int top = 0, bottom = 0;
  bool HasOpaqueRows() const { return bottom > top; }
};

// Reads the alpha of every texel: a picture without an alpha channel is wholly opaque; one of
// other than four bytes a texel, a run-length coded one, or none at all, has no opaque rows as far
// as this tells.
PictureOpacity OpacityOf(const SDL_Surface* pixels);
