// Places and timing of the gameplay HUD, shared by the scene that builds it and every component
// that slides it. Anchored positions are in canvas units of the 1920x1080 reference layout; each
// moving widget has a place on screen (shown) and one off it (hidden).
#pragma once

#include "platform/core/math.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace hud_layout {
// Seconds of every HUD slide.
constexpr float kSlideSeconds = 0.5f;
// Main HUD strip (top centre) and score box (top right).
constexpr Vector2 kHudShown{0, -81.51f};
constexpr Vector2 kHudHidden{0, 120};
constexpr float kHudScoreShownX = -128, kHudScoreHiddenX = 150;
// Character-choice bar (bottom centre).
constexpr float kBarShownY = 107.5f, kBarHiddenY = -107.5f;
// Result panel (top centre, pivot at its top) and lose panel (centre).
constexpr float kResultShownY = -120, kResultHiddenY = 300;
constexpr float kPerdisteShownY = 150, kPerdisteHiddenY = 800;
// Action buttons of the result and lose screens: 0 and 2 bottom right, 1 bottom centre, 3
// bottom left. Button 2 waits parked off screen until a win brings it in.
constexpr float kBoton0ShownX = -180, kBoton0HiddenX = 180;
constexpr float kBoton1ShownY = 100, kBoton1HiddenY = -110;
constexpr float kBoton2ShownX = -170, kBoton2HiddenX = 180;
constexpr Vector2 kBoton2Parked{180, 125};
constexpr float kBoton3ShownX = 130, kBoton3HiddenX = -150;

// Slides the character-choice bar in (shown) or out over kSlideSeconds.
inline TweenHandle SlideCharacterBar(RectTransform& bar, bool shown) {
  return TweenAnchorPosY(bar, shown ? kBarShownY : kBarHiddenY, kSlideSeconds);
}

// The screen rectangle of a button's object, or nullptr for no button.
inline RectTransform* RectOf(Button* boton) {
  return boton ? boton->gameObject().GetComponent<RectTransform>() : nullptr;
}
}  // namespace hud_layout
