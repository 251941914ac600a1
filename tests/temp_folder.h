// A fresh folder of its own in the temporary folder, for a test's files.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

// Creates a new empty folder named `prefix` and six random characters in the temporary folder
// and returns its path, or "" when it cannot be made.
inline std::string MakeTempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}
