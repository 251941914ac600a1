// WorldText: a line of text drawn in the world like a sprite: at its transform's position,
// turned with its rotation and sized by its lossy scale, so tweening the object's scale makes
// the text grow or pop. An outline in a second colour keeps it readable over any background.
// Its pictures (text_picture.h, shared with widget labels) change only when the text, the
// size, the weight or the outline width changes; colours are free.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/render/renderer.h"
#include "platform/render/text_picture.h"

// A text box placed in the world; corners in the box's own order: bottom-left, bottom-right,
// top-right, top-left (a negative scale mirrors them like the drawn picture).
struct TextQuad {
  Vector2 corners[4];
};

// The box of `size` world units whose `anchor` point sits on `position`, scaled by `scale`
// about that point, then turned `degrees` counter-clockwise about it.
TextQuad PlaceTextBox(Vector2 size, TextAnchor anchor, Vector2 position, float degrees,
                      Vector2 scale);

class WorldText : public Renderer {
 public:
  // One line of UTF-8; nothing is drawn while empty.
  std::string text;
  // Em height in world units (the nominal character height; a line is about 1.16 em high).
  float fontSize = 0.5f;
  // Which point of the text's box sits on the object's position.
  TextAnchor alignment = TextAnchor::kMiddleCenter;
  // Glyph colour (alpha included).
  Color color = Color::white();
  bool bold = false;
  // World units the outline grows around every glyph; 0: no outline.
  float outlineWidth = 0;
  Color outlineColor = {0, 0, 0, 1};
  // Texels per world unit the text is rasterised at: sharpness only, the drawn size does not
  // depend on it (the em is capped at 512 texels).
  float pixelsPerUnit = 100;

  // The text's box in world units before the transform's scale: advance width by line height,
  // outline excluded; 0 x 0 for empty text, a size of 0 or no font. Works without a screen.
  Vector2 size();
  // That box on the object's current world pose.
  TextQuad worldBox();

  void Draw(RenderContext& context) override;

 private:
  // Points the pictures at the current text and style (allocates only on a change).
  void Refresh();
  float worldPerTexel_ = 0;  // world units per texel of the current pictures
  TextPicture fill_, outline_;
};
