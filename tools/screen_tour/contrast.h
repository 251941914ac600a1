// Contrast of what a screen shows, measured in frames drawn offscreen: every text a player sees
// against what is drawn behind it, and the marks that must stand out from what is around them
// (the aiming dots of the trajectory preview, the result panel's empty stars, the stars drawn
// into the level tiles).
//
// A text is measured against the frame drawn without any text: over the pixels behind its
// glyphs (its outline included), the contrast of its colour with each pixel, or for an outlined
// text the better of its fill's and its outline's, as WCAG's ratio (L1 + 0.05) / (L2 + 0.05);
// the text's figure is the one 90 % of those pixels reach. An outline at least 2 px wide is
// the ground right behind the fill: such a text's figure is at least its fill's contrast with
// its outline. A mark is measured against the frame drawn without it, as an outlined text is:
// by the better of its darkest and its lightest colour (a rim and a core) against each pixel
// behind it, the figure 90 % of them reach, or the contrast of the two when it is higher. A
// tile's stars are the pixels its face changes against the face without stars (ui/level_face),
// measured over the rectangle holding them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace contrast {

// The least contrast a text or mark may have.
inline constexpr float kMinimum = 4.5f;

// WCAG relative luminance of an sRGB colour, channels 0..255.
float Luminance(uint8_t r, uint8_t g, uint8_t b);
// Contrast ratio of two luminances, 1 (none) to 21.
float Ratio(float luminanceA, float luminanceB);

struct Reading {
  std::string what;  // the widget's path, or the mark's name
  bool mark = false;
  float ratio = 0;     // the figure
  float ground = 0;    // against what lies behind alone (no outline or rim counted as ground)
  bool onSky = false;  // a text written over the world, not on a panel, button or plate
};

// Measures the screen as it stands now. Draws through `renderer` (attached for the measure and
// detached after) with the game's scaled time held, so every frame shows the same scene.
std::vector<Reading> MeasureScreen(SDL_Renderer* renderer);

}  // namespace contrast
