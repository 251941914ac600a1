#include "scenes/panel_veil.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

void PanelVeil::LateUpdate() {
  if (!image) return;
  bool open = false;
  for (const GameObject* p : panels) open = open || (p && p->activeInHierarchy());
  const float step = Time::unscaledDeltaTime * kAlpha / kFadeSeconds;
  const float target = open ? kAlpha : 0;
  if (alpha_ == target) return;
  alpha_ = open ? std::min(target, alpha_ + step) : std::max(0.0f, alpha_ - step);
  Color c = image->color;
  c.a = alpha_;
  image->color = c;
  image->raycastTarget = open;
  image->SetEnabled(alpha_ > 0);
}
