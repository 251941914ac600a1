#include "platform/core/assets.h"

#include <SDL.h>

#include <filesystem>

namespace {
std::string g_root;

std::string FindDefaultRoot() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (char* base = SDL_GetBasePath()) {
    std::string exeDir = base;
    SDL_free(base);
    // A build folder beside the sources, or an installed prefix: <prefix>/bin/resortera reads
    // <prefix>/share/resortera.
    for (const char* candidate : {"assets", "../assets", "../share/resortera"}) {
      fs::path p = fs::path(exeDir) / candidate;
      // A candidate counts only if it holds data or sprites; errors read as false.
      if (fs::is_directory(p / "data", ec) || fs::is_directory(p / "sprites", ec))
        return fs::weakly_canonical(p, ec).string();
    }
  }
#ifdef RESORTERA_ASSETS_DIR
  return RESORTERA_ASSETS_DIR;
#else
  return "assets";
#endif
}
}  // namespace

const std::string& Assets::Root() {
  if (g_root.empty()) g_root = FindDefaultRoot();
  return g_root;
}

void Assets::SetRoot(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  g_root = std::move(folder);
}

std::string Assets::Path(const std::string& relative) {
  return Root() + "/" + relative;
}

std::string FileKindName(std::filesystem::file_type type) {
  namespace fs = std::filesystem;
  switch (type) {
    case fs::file_type::regular:
      return "a file";
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::character:
      return "a character device";
    case fs::file_type::block:
      return "a block device";
    default:
      return "not a regular file";
  }
}

std::string RegularFileProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::regular) return "";
  if (status.type() == fs::file_type::not_found || ec == std::errc::no_such_file_or_directory ||
      ec == std::errc::not_a_directory)
    return kFileNotThere;
  if (ec) return "cannot be reached (" + ec.message() + ")";
  return "is " + FileKindName(status.type()) + ", not a file";
}
