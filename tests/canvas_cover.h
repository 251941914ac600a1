// A picture laid over the whole of the game's canvas: the topmost widget everywhere, so it takes
// every click and shows whether what lies under it stays out of reach.
#pragma once

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

// Creates the cover, named `name`, as the last child of the object named "Canvas".
inline GameObject* CoverCanvas(const char* name) {
  GameObject* cover = GameObject::Create(name);
  cover->transform().SetParent(&GameObject::Find("Canvas")->transform(), false);
  auto* rect = cover->AddComponent<RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->sizeDelta = {0, 0};
  cover->AddComponent<Image>();
  return cover;
}
