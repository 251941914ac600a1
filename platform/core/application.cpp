// Application: process-wide settings and the data folder lookup.
#include "platform/core/application.h"

#include <SDL.h>

#include <filesystem>

#include "platform/core/log.h"

namespace {
bool g_quit = false;
std::string g_dataPath;
// Set by the first lookup or by an override, whichever comes first; after that the default lookup
// does not run.
bool g_dataPathSet = false;
}  // namespace

int Application::targetFrameRate = -1;
int QualitySettings::vSyncCount = 1;

void Application::Quit() {
  g_quit = true;
}
bool Application::IsQuitting() {
  return g_quit;
}
void Application::ResetQuit() {
  g_quit = false;
}

const std::string& Application::PersistentDataPath() {
  if (!g_dataPathSet) {
    // SDL_GetPrefPath creates the folder and works without SDL_Init.
    char* path = SDL_GetPrefPath("Resortera", "Resortera");
    if (path != nullptr) {
      g_dataPath = path;
      // SDL allocated the string, so it is released once copied.
      SDL_free(path);
      while (g_dataPath.size() > 1 && g_dataPath.back() == '/') g_dataPath.pop_back();
    } else {
      LogWarning("no per-user data folder (%s); using the working folder", SDL_GetError());
      // The fallback is cached like a found folder, so a failed lookup is not tried again.
      g_dataPath.assign(1, '.');  // not = ".": GCC 12 -Wrestrict false positive at -O3
    }
    g_dataPathSet = true;
  }
  return g_dataPath;
}

void Application::SetPersistentDataPath(std::string path) {
  std::error_code error;
  // With an error_code a failure is logged instead of thrown, and the path is still adopted.
  std::filesystem::create_directories(path, error);
  if (error) LogWarning("cannot create data folder %s: %s", path.c_str(), error.message().c_str());
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // PersistentDataPath returns a reference to this string, so a caller that kept it sees the new
  // folder.
  g_dataPath = std::move(path);
  g_dataPathSet = true;
}
