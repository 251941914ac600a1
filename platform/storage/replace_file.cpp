// Whole-file replacement through a temporary file.
#include "platform/storage/replace_file.h"

#include <cstdio>

#include "platform/core/log.h"

bool ReplaceFile(const std::string& path, std::string_view text, const char* what) {
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    LogError("%s: cannot write %s", what, temporary.c_str());
    return false;
  }
  // fclose flushes what fwrite left buffered, so a full disk may show only there. Both results are
  // checked before the rename, which keeps a short file from replacing the old one.
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    LogError("%s: cannot write %s", what, path.c_str());
    return false;
  }
  return true;
}
