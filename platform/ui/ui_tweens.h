// Tween plug-ins for the camera and widgets, on the generic value tweens of
// platform/timing/tween.h. Each tween is owned by its target's object: destroying the object ends
// the tween.
#pragma once

#include "platform/core/math.h"
#include "platform/timing/tween.h"

class Camera;
class Graphic;
class Image;
class RectTransform;

// Camera orthographic size to `size` (world units) over duration scaled seconds.
TweenHandle TweenOrthoSize(Camera& camera, float size, float duration);
// Anchored position to `to` (canvas units); the X and Y forms leave the other axis free.
TweenHandle TweenAnchorPos(RectTransform& rect, Vector2 to, float duration);
TweenHandle TweenAnchorPosX(RectTransform& rect, float x, float duration);
TweenHandle TweenAnchorPosY(RectTransform& rect, float y, float duration);
// Colour alpha of an image or text to `alpha` (0..1).
TweenHandle TweenFade(Graphic& graphic, float alpha, float duration);
// Image fill amount to `amount` (0..1).
TweenHandle TweenFillAmount(Image& image, float amount, float duration);
