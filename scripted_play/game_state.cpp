// Game statics for dumps and hashes, and the level status.
#include "scripted_play/game_state.h"

#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/inspect/state_hash.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "services/ads.h"

namespace {
// Counts direct children of the container, and gives 0 without a manager or container. The dump,
// the hash and the status all use it, so they agree.
int EnemiesLeft(const CanvasGameManager* gm) {
  return gm && gm->enemigos ? gm->enemigos->childCount() : 0;
}
}  // namespace

void WriteGameStatics(FieldWriter& w) {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  w.Int("LevelManager.nivel", LevelManager::nivel);
  w.Int("Ads.coins", Ads::coins);
  w.Ints("Ads.cantidad", Ads::cantidad);
  w.Int("Ads.niveles", Ads::niveles);
  w.Int("Ads.nivel1", Ads::nivel1);
  w.Float("Ads.exp", Ads::exp);
  w.Float("Ads.requisitoUp", Ads::requisitoUp);
  w.Ref("CanvasGameManager.gm", gm);
  w.Int("authoringErrors", AuthoringErrorCount());
  // Without a manager these keys are absent from the dump, whereas the hash feeds zeros.
  if (gm) {
    w.Int("CanvasGameManager.score", gm->score);
    w.Int("CanvasGameManager.spawn", gm->spawn);
    w.Int("enemiesLeft", EnemiesLeft(gm));
  }
}

void HashGameStatics(StateHasher& h) {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  // The order and the set of values are part of the hash: moving or adding one changes the result
  // for the same game state. The fallback to 0 keeps each value's place when no level is open.
  h.Int(gm ? gm->score : 0);
  h.Int(Ads::coins);
  for (int32_t n : Ads::cantidad) h.Int(n);
  h.Int(LevelManager::nivel);
  h.Int(gm ? gm->spawn : 0);
  h.Int(EnemiesLeft(gm));
  h.Float(Time::timeScale);
}

uint64_t GameStateHash() {
  return StateHash(HashGameStatics);
}

GameStatus ReadGameStatus() {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  GameStatus s;
  s.inLevel = gm != nullptr;
  s.level = LevelManager::nivel;
  s.timeScale = Time::timeScale;
  s.frame = Time::frameCount;
  s.time = Time::unscaledTime;
  // The level fields keep their defaults, so won and lost are both false outside a level.
  if (!gm) return s;
  s.score = gm->score;
  s.enemiesLeft = EnemiesLeft(gm);
  s.charactersLeft = gm->spawn;
  // With spawn 4 and no enemies nothing has been launched, so it is not a win; with spawn 3 it is.
  s.won = gm->spawn < 4 && s.enemiesLeft == 0;
  s.lost = gm->perdiste && gm->perdiste->activeSelf();
  return s;
}
