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

std::string RegularFileProblem(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  switch (status.type()) {
    case fs::file_type::regular:
      return "";
    case fs::file_type::not_found:
      return kFileNotThere;
    case fs::file_type::directory:
      return "is a folder, not a file";
    case fs::file_type::fifo:
      return "is a FIFO, not a file";
    case fs::file_type::socket:
      return "is a socket, not a file";
    case fs::file_type::block:
    case fs::file_type::character:
      return "is a device, not a file";
    default:
      break;
  }
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
    return kFileNotThere;
  return "cannot be reached (" + (ec ? ec.message() : std::string("not a file")) + ")";
}
