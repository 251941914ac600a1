// The data folder's one writer.
#include "app/data_folder_claim.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/storage/kept_file.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/write_access.h"
#include "services/save_file.h"

namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Any copy of the save or the preferences, whole or not: what a fresh start must not replace.
bool HoldsProgress() {
  for (const std::string& file : {SaveFilePath(), PlayerPrefs::FilePath()})
    if (Exists(file) || Exists(BackupPathOf(file))) return true;
  return false;
}

}  // namespace

void ClaimDataFolder(const Options& options) {
  const std::string& folder = Application::PersistentDataPath();
  const bool freshProgress = options.level > 0;
  if (freshProgress && HoldsProgress()) {
    KeepProgressInMemory("--level starts on fresh progress and leaves the progress in " + folder +
                         " as it is");
    return;
  }
  std::string detail;
  switch (LockDataFolder(folder, &detail)) {
    case FolderLock::kTaken:
      return;
    case FolderLock::kInUse:
      if (freshProgress) {
        KeepProgressInMemory(detail);
        return;
      }
      std::fprintf(stderr, "resortera: %s: this game plays on without saving its progress\n",
                   detail.c_str());
      KeepProgressInMemory(detail, ProgressProblem::kInUseElsewhere);
      return;
    case FolderLock::kUnavailable:
      LogWarning("%s; playing without the one-game lock", detail.c_str());
      return;
  }
}
