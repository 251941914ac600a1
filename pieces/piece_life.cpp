// The pieces' shared life cycle.
#include "pieces/piece_life.h"

#include "level_play/canvas_game_manager.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"

namespace piece_life {

Sequence TakeAuthoredFlag(Rigidbody2D& rb, bool isKinematic, float seconds, Collider2D* collider) {
  co_await Wait(seconds);
  if (collider) collider->SetEnabled(true);
  rb.SetKinematic(isKinematic);
}

Sequence Park(ObjectHandle target, float seconds) {
  co_await Wait(seconds);
  if (GameObject* objeto = target.Get()) objeto->SetActive(false);
}

const AudiosSo* Configuration(const char* piece) {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  if (!gm || !gm->audiosUIyEfectos) {
    LogAuthoringError("%s: no configuration asset reachable through CanvasGameManager::gm", piece);
    return nullptr;
  }
  return gm->audiosUIyEfectos;
}

}  // namespace piece_life
