// Start-up shared by every run of the game.
#include "scenes/game_boot.h"

#include <string>
#include <vector>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "content/texts.h"
#include "menu/language_choice.h"
#include "menu/level_manager.h"
#include "platform/audio/audio.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/present/render_system.h"
#include "platform/scene/scene_manager.h"
#include "scenes/progress_notice.h"
#include "scenes/scene_registry.h"

bool BootGame(const BootSettings& settings) {
  // Headless runs keep the nominal window size, so cameras and canvases see the same shape.
  Screen::SetSize(settings.width, settings.height);
  // Only a windowed game is heard; headless runs keep every sound call but stay silent, or
  // record the mix when SDL's disk driver is asked for.
  Audio::Init(settings.headless ? AudioOutput::kHeadless : AudioOutput::kDevice);
  RenderSystem::Install();
  progress_notice::Install();
  RegisterGameScenes();
  // Templates are registered by now, so the content can refer to them. Broken content or text
  // tables stop the start with every problem of both listed, as the checker lists them.
  std::vector<std::string> problems;
  if (!Content::Get()) problems = InstallGameContent();
  LoadTextTables(Assets::Path("data"), problems);
  if (!problems.empty()) {
    ReportRefusedContent(problems);
    return false;
  }
  UsePreferredLanguage();
  return true;
}

bool LoadGameTexts() {
  std::vector<std::string> problems;
  if (!LoadTextTables(Assets::Path("data"), problems)) {
    ReportRefusedContent(problems);
    return false;
  }
  UsePreferredLanguage();
  return true;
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
  // The level's file is read and checked now, as it is for the first opening from the menu.
  if (const std::vector<std::string> problems = Content::OpenLevel(level); !problems.empty()) {
    ReportRefusedContent(problems);
    return false;
  }
  LevelManager::nivel = level;
  SceneManager::LoadSceneNow(SceneManager::IndexOf("Gameplay"));
  return true;
}
