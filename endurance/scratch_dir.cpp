// Scratch folders of the endurance runs.
#include "endurance/scratch_dir.h"

#include <unistd.h>

#include <filesystem>

// Tries numbered names until create_directories reports a folder it has newly made; for one that
// already exists it returns false and the number goes up.
std::string NewScratchDir(const std::string& what) {
  std::error_code ignored;
  const auto base = std::filesystem::temp_directory_path(ignored);
  for (int i = 0;; ++i) {
    const auto dir =
        base / ("resortera_" + what + "_" + std::to_string(getpid()) + "_" + std::to_string(i));
    if (std::filesystem::create_directories(dir, ignored)) return dir.string();
  }
}
