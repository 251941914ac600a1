// A picture laid over the whole of the game's canvas: the topmost widget everywhere, so it takes
// every click and shows whether what lies under it stays out of reach.
#pragma once

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scene_widgets.h"

// Creates the cover, named `name`, as the last child of the object named "Canvas".
inline GameObject* CoverCanvas(const char* name) {
  RectTransform* rect = scene_widgets::Stretch(name, GameObject::Find("Canvas")->transform());
  rect->gameObject().AddComponent<Image>();
  return &rect->gameObject();
}
