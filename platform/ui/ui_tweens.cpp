/*
 * Connects camera and widget fields to the generic tweens: each function passes a getter, a
 * setter, the end value and the duration. The lambdas are used after the function has returned, so
 * they hold the target's address by value. That address must stay valid while the tween runs.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

TweenHandle TweenOrthoSize(Camera& c, float size, float duration) {
  Camera* p = &c;
  return Tweens::Float(
      c, [p] { return p->orthographicSize; }, [p](float v) { p->orthographicSize = v; }, size,
      duration);
}

TweenHandle TweenAnchorPos(RectTransform& r, Vector2 to, float duration) {
  RectTransform* p = &r;
  // The explicit conversion fixes the getter's return type as a plain Vector2; the X and Y forms
  // do the same with float.
  return Tweens::Vector2To(
      r, [p] { return Vector2(p->anchoredPosition); }, [p](Vector2 v) { p->anchoredPosition = v; },
      to, duration);
}

TweenHandle TweenAnchorPosX(RectTransform& r, float x, float duration) {
  RectTransform* p = &r;
  return Tweens::Float(
      r, [p] { return float(p->anchoredPosition.x); }, [p](float v) { p->anchoredPosition.x = v; },
      x, duration);
}

TweenHandle TweenAnchorPosY(RectTransform& r, float y, float duration) {
  RectTransform* p = &r;
  return Tweens::Float(
      r, [p] { return float(p->anchoredPosition.y); }, [p](float v) { p->anchoredPosition.y = v; },
      y, duration);
}

// Writes alpha alone, so red, green and blue set by other code during the fade are kept.
TweenHandle TweenFade(Graphic& g, float alpha, float duration) {
  Graphic* p = &g;
  return Tweens::Float(
      g, [p] { return p->color.a; }, [p](float v) { p->color.a = v; }, alpha, duration);
}

TweenHandle TweenFillAmount(Image& i, float amount, float duration) {
  Image* p = &i;
  return Tweens::Float(
      i, [p] { return p->fillAmount; }, [p](float v) { p->fillAmount = v; }, amount, duration);
}
