// Graphic: base of drawn widgets (Image, Text). Needs a RectTransform on the same object.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

class RectTransform;
class UiContext;

class Graphic : public Component {
 public:
  // Tint (alpha included).
  Color color = Color::white();
  // Catches the pointer: blocks widgets below and lets a Button on it or above it take clicks.
  bool raycastTarget = true;

  // The RectTransform on this object (nullptr without one).
  RectTransform* rectTransform() const;
  // Colour the graphic is drawn with: color times the owning button's state tint.
  Color drawColor() const;
  // Set by a Button that targets this graphic (white when normal, dimmed when not interactable).
  void SetStateTint(Color tint) { tint_ = tint; }

  // Draws into the widget context (called only when a screen exists).
  virtual void Draw(UiContext& context) = 0;

 private:
  mutable RectTransform* rect_ = nullptr;
  Color tint_ = Color::white();
};
