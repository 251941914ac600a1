#include "scenes/slide_along.h"

#include "platform/core/math.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "scenes/upright_layout.h"

void SlideAlong::LateUpdate() {
  GameObject* object = carried.Get();
  RectTransform* widget = object ? object->GetComponent<RectTransform>() : nullptr;
  if (widget == nullptr || leader == nullptr) return;
  const bool shown = UprightLayout::Upright() && leader->gameObject().activeInHierarchy();
  if (object->activeSelf() != shown) object->SetActive(shown);
  if (!shown || leaderShownY == leaderHiddenY) return;
  const float along =
      Mathf::Clamp01((leader->anchoredPosition.y - leaderHiddenY) / (leaderShownY - leaderHiddenY));
  // Written only when it changes (a layout axis marks its tree at every change).
  widget->anchoredPosition.y = hiddenY + (shownY - hiddenY) * along;
}
