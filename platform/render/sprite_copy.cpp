/*
 * Finds its own renderer lazily, retrying while none exists, then copies the source's sprite
 * pointer, null included.
 */
#include "platform/render/sprite_copy.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

void SpriteCopy::LateUpdate() {
  if (source == nullptr) return;
  if (own_ == nullptr) own_ = gameObject().GetComponent<SpriteRenderer>();
  if (own_ != nullptr) own_->sprite = source->sprite;
}
