// Path checks before a run: by the kind of what is there, never opening it.
#include "app/path_checks.h"

#include <filesystem>
#include <system_error>

#include "platform/core/assets.h"

namespace fs = std::filesystem;

std::string OutputFileProblem(const std::string& path) {
  std::error_code ec;
  // Followed: a link to a FIFO would be opened as one.
  const fs::file_status status = fs::status(path, ec);
  if (status.type() != fs::file_type::not_found) {
    if (ec) return "cannot be reached (" + ec.message() + ")";
    if (status.type() == fs::file_type::regular) return "";
    return "is " + FileKindName(status.type()) + ", not a file to write";
  }
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec))
    return "has no folder to be written in (" + folder.string() + " is not a folder)";
  return "";
}

std::string AssetsFolderProblem(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return "does not exist";
  if (ec) return "cannot be reached (" + ec.message() + ")";
  if (status.type() != fs::file_type::directory)
    return "is " + FileKindName(status.type()) + ", not a folder";
  return "";
}

std::string DataFolderProblem(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::directory) return "";
  if (status.type() != fs::file_type::not_found) {
    if (ec) return "cannot be reached (" + ec.message() + ")";
    return "is " + FileKindName(status.type()) + ", not a folder";
  }
  fs::create_directories(path, ec);
  if (ec) return "cannot be made (" + ec.message() + ")";
  return "";
}

std::string PathProblems(const Options& o) {
  const struct {
    const char* option;
    const std::string& path;
  } outputs[] = {
      {"--record", o.record}, {"--dump-state", o.dumpState}, {"--screenshot", o.screenshot}};
  for (const auto& out : outputs)
    if (!out.path.empty())
      if (std::string problem = OutputFileProblem(out.path); !problem.empty())
        return std::string(out.option) + " " + out.path + ": " + problem;
  if (!o.assetsDir.empty())
    if (std::string problem = AssetsFolderProblem(o.assetsDir); !problem.empty())
      return "--assets " + o.assetsDir + ": " + problem;
  if (!o.dataDir.empty())
    if (std::string problem = DataFolderProblem(o.dataDir); !problem.empty())
      return "--data-dir " + o.dataDir + ": " + problem;
  return "";
}
