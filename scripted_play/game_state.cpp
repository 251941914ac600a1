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
  if (gm) {
    const LevelOutcome o = gm->Outcome();
    w.Int("CanvasGameManager.score", o.score);
    w.Int("CanvasGameManager.spawn", o.charactersLeft);
    w.Int("enemiesLeft", o.enemiesLeft);
  }
}

void HashGameStatics(StateHasher& h) {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  const LevelOutcome o = gm ? gm->Outcome() : LevelOutcome{};
  h.Int(o.score);
  h.Int(Ads::coins);
  for (int32_t n : Ads::cantidad) h.Int(n);
  h.Int(LevelManager::nivel);
  h.Int(o.charactersLeft);
  h.Int(o.enemiesLeft);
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
  if (!gm) return s;
  const LevelOutcome o = gm->Outcome();
  s.score = o.score;
  s.enemiesLeft = o.enemiesLeft;
  s.charactersLeft = o.charactersLeft;
  s.won = o.won;
  s.lost = o.lost;
  return s;
}
