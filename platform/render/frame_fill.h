// FrameFill: what a frame's drawing asks of the target, counted as it is sent to SDL: draw
// calls and the target pixels they cover (cut to the target and to the clip in force), with
// blending or without. Filling pixels is what a frame costs where the picture is drawn in
// software (the desktop's software renderer, a browser's software WebGL), so this is the
// measure to keep small.
#pragma once

struct SDL_FRect;
struct SDL_FPoint;

struct FrameFill {
  int draws = 0;             // copies and geometry batches (clears apart)
  int clears = 0;            // clears and fills of the whole view
  double pixels = 0;         // target pixels covered by the draws
  double blendedPixels = 0;  // of those, blended with what was below
  // Adds the pixels of the convex polygon of n points (n <= 4) that lie inside `clip`.
  void Cover(const SDL_FPoint* points, int n, const SDL_FRect& clip, bool blended);
};

// The area of the convex polygon of n points (n <= 4) that lies inside `clip`, in square
// pixels.
double ClippedArea(const SDL_FPoint* points, int n, const SDL_FRect& clip);
