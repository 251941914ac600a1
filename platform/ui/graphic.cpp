/*
 * Supplies the rectangle and final colour that drawing code asks for.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

RectTransform* Graphic::rectTransform() const {
  // Only a found rectangle is kept; a miss is looked up again.
  if (rect_ == nullptr) rect_ = gameObject().GetComponent<RectTransform>();
  return rect_;
}

Color Graphic::drawColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}
