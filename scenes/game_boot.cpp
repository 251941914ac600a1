// Start-up shared by every run of the game.
#include "scenes/game_boot.h"

#include "content/content_loader.h"
#include "content/game_content.h"
#include "menu/level_manager.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/present/render_system.h"
#include "platform/scene/scene_manager.h"
#include "scenes/scene_registry.h"

bool BootGame(const BootSettings& settings) {
  // Headless runs keep the nominal window size, so cameras and canvases see the same shape.
  Screen::SetSize(settings.width, settings.height);
  // Only a windowed game is heard; headless runs keep every sound call but stay silent, or
  // record the mix when SDL's disk driver is asked for.
  Audio::Init(settings.headless ? AudioOutput::kHeadless : AudioOutput::kDevice);
  RenderSystem::Install();
  RegisterGameScenes();
  // Templates are registered by now, so the content can refer to them; broken content stops
  // the start with every problem listed.
  return Content::Get() || LoadGameContent();
}

bool OpenGameplayLevel(int level) {
  const GameContent* content = Content::Get();
  if (!content) {
    LogError("level %d: no content is loaded", level);
    return false;
  }
  const auto levels = static_cast<int>(content->container.niveles.size());
  if (level < 1 || level > levels) {
    LogError("--level %d: the content has %d levels", level, levels);
    return false;
  }
  LevelManager::nivel = level;
  SceneManager::LoadSceneNow(SceneManager::IndexOf("Gameplay"));
  return true;
}
