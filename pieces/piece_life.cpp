// The pieces' shared life cycle.
#include "pieces/piece_life.h"

#include "play_shared/play_reports.h"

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
  const AudiosSo* config = play_reports::Configuration();
  if (!config) LogAuthoringError("%s: no configuration asset lent by the level manager", piece);
  return config;
}

}  // namespace piece_life
