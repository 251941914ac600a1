// FondosSo: the frame-by-frame sprite sequence on the scheduler.
#include "content/fondos_so.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/timing/timed_sequence.h"

namespace {
// Each call runs its own coroutine with its own counter, so any number can share one asset.
Sequence PlayFrames(const FondosSo* secuencia, SpriteRenderer* renderer) {
  for (const Sprite* frame : secuencia->fondos) {
    co_await Wait(secuencia->velociadExplosion);
    renderer->sprite = frame;
  }
}
}  // namespace

void FondosSo::Explosiones(SpriteRenderer& spriteRenderer) const {
  if (fondos.empty()) return;
  // Owned by the renderer's object: deactivation does not stop it, but destruction drops it,
  // so a frame is never written into a renderer that is gone.
  TimedSequences::Start(spriteRenderer.gameObject().handle(), PlayFrames(this, &spriteRenderer));
}
