// First scene and state dump of a run.
#include "app/game_start.h"

#include "content/content_loader.h"
#include "content/game_content.h"
#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/core/log.h"
#include "platform/inspect/state_dump.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/scene_manager.h"
#include "scenes/game_boot.h"
#include "services/ads.h"

namespace {
void WriteStatics(FieldWriter& w) {
  w.Int("LevelManager.nivel", LevelManager::nivel);
  w.Int("Ads.coins", Ads::coins);
  w.Ints("Ads.cantidad", Ads::cantidad);
  w.Int("Ads.niveles", Ads::niveles);
  w.Int("Ads.nivel1", Ads::nivel1);
  w.Float("Ads.exp", Ads::exp);
  w.Float("Ads.requisitoUp", Ads::requisitoUp);
  w.Ref("CanvasGameManager.gm", CanvasGameManager::gm);
  w.Int("authoringErrors", AuthoringErrorCount());
}
}  // namespace

bool OpenFirstScene(const Options& options) {
  if (!Content::Get() && !LoadGameContent()) return false;
  if (options.level > 0) {
    if (!OpenGameplayLevel(options.level)) return false;
  } else {
    SceneManager::LoadSceneNow(0);
  }
  return true;
}

bool WriteRequestedDump(const Options& options) {
  if (options.dumpState.empty()) return true;
  return WriteStateDump(options.dumpState, WriteStatics);
}
