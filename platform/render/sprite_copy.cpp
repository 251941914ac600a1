#include "platform/render/sprite_copy.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

void SpriteCopy::LateUpdate() {
  if (source == nullptr) return;
  if (auto* own = gameObject().GetComponent<SpriteRenderer>()) own->sprite = source->sprite;
}
