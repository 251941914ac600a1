// Opaque covers: the whole pixels a picture is sure to paint over with opaque texels, and what
// they leave open of the view. What lies under a cover drawn later is never seen, so the world
// pass does not draw it (a fill saved where the picture is drawn in software).
#pragma once

#include <SDL.h>

#include "platform/render/picture_opacity.h"

// The pixels (y down) that show the opaque rows of a picture `rows` texels high drawn unturned
// into dst, upside down when flipY: the rows that every renderer fills from them, with a pixel
// to spare at every side (the software renderer first cuts dst to whole pixels, and nearest
// sampling may round either way at a row's edge). False when that leaves nothing.
bool OpaqueRowsCover(const SDL_FRect& dst, int rows, const PictureOpacity& opacity, bool flipY,
                     SDL_Rect& cover);

// What stays open of the rectangle `open` once `cover` hides part of it, kept one rectangle: a
// cover across it from side to side cuts off the end it reaches, one that holds it whole leaves
// nothing (w and h 0), any other leaves it as it is.
SDL_Rect Uncovered(const SDL_Rect& open, const SDL_Rect& cover);
