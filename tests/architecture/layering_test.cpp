// The layering of the source tree, checked from the include lines: the engine knows no game
// folder, the data layer knows no game folder, and the engine's modules only reach the modules
// below them. A new include that breaks the order fails here, with the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = RESORTERA_SOURCE_DIR;

// The folders of the game itself, above the engine.
const std::set<std::string> kGameFolders = {
    "app",       "scenes", "solver", "scripted_play", "endurance", "level_play", "level_build",
    "slingshot", "pieces", "menu",   "services",      "content",   "play_shared"};

// What each engine module may include besides itself (see platform/README.md).
const std::map<std::string, std::set<std::string>> kModuleUses = {
    {"core", {}},
    {"formats", {"core"}},
    {"scene", {"core"}},
    {"timing", {"core", "scene"}},
    {"physics", {"core", "scene"}},
    {"render", {"core", "scene", "formats"}},
    {"ui", {"core", "scene", "timing", "render"}},
    {"input", {"core", "scene", "physics", "render"}},
    {"present", {"core", "scene", "render", "ui", "input"}},
    {"audio", {"core", "scene", "timing", "formats"}},
    {"storage", {"core"}},
    {"ads", {"core"}},
    {"inspect",
     {"core", "scene", "timing", "physics", "render", "ui", "input", "audio", "storage"}},
};

// The frame loop runs every module's per-frame work, so it alone calls up from core.
const std::map<std::string, std::set<std::string>> kAllowedExceptions = {
    {"platform/core/engine.cpp", {"scene", "timing"}},
};

struct Include {
  std::string file;  // relative to the root
  int line;
  std::string target;  // the quoted path
};

std::vector<Include> IncludesUnder(const std::string& folder) {
  std::vector<Include> out;
  const fs::path dir = kRoot / folder;
  if (!fs::exists(dir)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
      ++n;
      const std::string prefix = "#include \"";
      if (text.rfind(prefix, 0) != 0) continue;
      const size_t end = text.find('"', prefix.size());
      if (end == std::string::npos) continue;
      out.push_back({fs::relative(entry.path(), kRoot).generic_string(), n,
                     text.substr(prefix.size(), end - prefix.size())});
    }
  }
  return out;
}

std::string FirstPart(const std::string& path) {
  return path.substr(0, path.find('/'));
}

// "platform/ui/button.h" -> "ui"; "" for a path outside platform.
std::string ModuleOf(const std::string& path) {
  if (FirstPart(path) != "platform") return "";
  const std::string rest = path.substr(path.find('/') + 1);
  return rest.find('/') == std::string::npos ? "" : rest.substr(0, rest.find('/'));
}

std::string Where(const Include& inc) {
  return inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target;
}

TEST(Layering, TheEngineKnowsNoGameFolder) {
  const auto includes = IncludesUnder("platform");
  ASSERT_FALSE(includes.empty()) << "no engine sources found under " << kRoot;
  for (const Include& inc : includes)
    EXPECT_EQ(kGameFolders.count(FirstPart(inc.target)), 0u) << Where(inc);
}

TEST(Layering, TheDataLayerKnowsNoGameFolder) {
  const auto includes = IncludesUnder("content");
  ASSERT_FALSE(includes.empty());
  for (const Include& inc : includes) {
    const std::string top = FirstPart(inc.target);
    EXPECT_TRUE(top == "content" || top == "platform" || kGameFolders.count(top) == 0)
        << Where(inc);
  }
}

TEST(Layering, EngineModulesOnlyReachTheModulesBelowThem) {
  for (const Include& inc : IncludesUnder("platform")) {
    const std::string from = ModuleOf(inc.file);
    const std::string to = ModuleOf(inc.target);
    if (to.empty() || to == from) continue;
    ASSERT_TRUE(kModuleUses.count(from)) << inc.file << " is in a module the layering omits";
    ASSERT_TRUE(kModuleUses.count(to)) << inc.target << " is in a module the layering omits";
    const auto exception = kAllowedExceptions.find(inc.file);
    const bool excepted = exception != kAllowedExceptions.end() && exception->second.count(to);
    EXPECT_TRUE(kModuleUses.at(from).count(to) || excepted) << Where(inc);
  }
}

}  // namespace
