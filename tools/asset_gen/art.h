// Drawing entry points of the generator and the shared look helpers.
#pragma once

#include <string>

#include "tools/asset_gen/catalog.h"
#include "tools/asset_gen/raster.h"

namespace asset_gen {

// Outline ink shared by every sprite so the set reads as one family.
inline Color Ink() {
  return Hex(0x2b1d33);
}

// Lens-shaped leaf from base to tip, `width` at its widest.
Shape Leaf(Vec base, Vec tip, float width);
// Fills a body with a flat colour, a darker lower-right crescent and one soft highlight,
// after a dark outline of thickness t.
void CelBody(Canvas& c, const Shape& body, Color base, float t);
// Same without the outline (for inner details).
void CelFlat(Canvas& c, const Shape& body, Color base);

// Renders a line of text (DejaVu Sans Bold at `px` output pixels) with an ink outline of
// `outline` pixels, centred on (cx, cy), filled with `paint`.
void Text(Canvas& c, const std::string& text, float cx, float cy, float px, const Paint& paint,
          float outline, Color outlineColor);
// Opens the font used by Text; false if the file is missing.
bool OpenTextFont(const std::string& ttfPath);
void CloseTextFont();

// The ground colours of world w (0..8): soil, its pebbles, the top lip and its shade.
struct GroundColours {
  Color soil, pebble, top, topDark;
};
GroundColours WorldGround(int w);

void DrawCharacters(Catalog& cat);
// Markdown notes on the look and the suggested colours and sequences for the content.
std::string ArtNotes();
void DrawPieces(Catalog& cat);
void DrawWorlds(Catalog& cat);
void DrawWidgets(Catalog& cat);
// The trace marks, the hint hand and the power-up 4 bomb.
void DrawPlayAids(Catalog& cat);

// The resting sprout character and the slingshot fork drawn `scale` times their sprite size
// (1 world unit = 100 px at scale 1), for pictures outside the game such as the icon.
Image DrawCharacterAtScale(int kind, float scale);
Image DrawForkAtScale(float scale);
// The application icon, `size` pixels square: the fork and a character on a sky tile.
Image DrawIcon(int size);

}  // namespace asset_gen
