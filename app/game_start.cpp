// First scene and state dump of a run.
#include "app/game_start.h"

#include "content/content_loader.h"
#include "content/game_content.h"
#include "platform/core/log.h"
#include "platform/inspect/state_dump.h"
#include "platform/scene/scene_manager.h"
#include "scenes/game_boot.h"
#include "scripted_play/game_state.h"

// Puts the first scene of a run in place and writes its closing state snapshot. The content has to
// be there before a scene opens, so a failed load ends the start early.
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
  // Having no dump to write counts as success.
  if (options.dumpState.empty()) return true;
  return WriteStateDump(options.dumpState, WriteGameStatics);
}
