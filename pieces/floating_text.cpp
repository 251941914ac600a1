// Floating score text shared by blocks and enemies.
#include "pieces/floating_text.h"

#include "platform/scene/game_object.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/transform.h"
#include "platform/timing/tween.h"

namespace floating_text {

void Pop(GameObject& text, GameObject& piece, float popSeconds) {
  Transform& t = text.transform();
  text.SetActive(true);
  t.SetParent(nullptr, true);
  t.SetPosition(piece.transform().position());
  t.SetRotation(0);
  const ObjectHandle owner = piece.handle();
  Transform* textTransform = &t;
  Tweens::Scale(t, {1, 1, 0}, popSeconds)
      .SetLoops(2, LoopType::kYoyo)
      .OnComplete([owner, textTransform] {
        // The tween dies with the text, so only the piece can be gone here.
        if (GameObject* p = owner.Get()) Reattach(*textTransform, p->transform());
      });
}

void Reattach(Transform& text, Transform& piece) {
  text.SetParent(&piece, true);
  text.SetPosition(piece.position());
  text.SetRotation(0);
}

}  // namespace floating_text
