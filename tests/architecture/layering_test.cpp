// The layering of the source tree, checked from the include lines: the engine knows no game
// folder, the data layer knows no game folder, the engine's modules only reach the modules
// below them, and each game folder only the folders ARCHITECTURE.md's table lists beside it.
// A new include that breaks the order fails here, with the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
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
    {"present", {"core", "scene", "render", "ui", "input", "storage"}},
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

struct Layer {
  std::string folder;
  std::set<std::string> uses;
};

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || c == '_';
}

// The backquoted lower-case names in text, in order: "`a` and `b_c`" gives a, b_c.
std::vector<std::string> BackquotedNames(const std::string& text) {
  std::vector<std::string> out;
  for (size_t open = text.find('`'); open != std::string::npos; open = text.find('`', open + 1)) {
    size_t end = open + 1;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    if (end > open + 1 && end < text.size() && text[end] == '`') {
      out.push_back(text.substr(open + 1, end - open - 1));
      open = end;
    }
  }
  return out;
}

// The rows of the table under "## Layers" in ARCHITECTURE.md, top to bottom: the folder in
// the first column ("| `name/` |"), the backquoted folder names of the last. Plain string
// work rather than <regex>: GCC 12's regex headers warn under -O2 on some machines.
std::vector<Layer> LayersOf(const std::string& markdown) {
  std::vector<Layer> out;
  std::istringstream in(markdown);
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## Layers";
    if (!inSection || line.rfind("| `", 0) != 0 || line.size() < 4 ||
        line.compare(line.size() - 2, 2, " |") != 0)
      continue;
    size_t end = 3;
    while (end < line.size() && IsNameChar(line[end])) ++end;
    if (end == 3 || line.compare(end, 4, "/` |") != 0) continue;
    const size_t lastCell = line.rfind("| ", line.size() - 3);
    if (lastCell == std::string::npos || lastCell <= end + 3) continue;
    Layer layer{line.substr(3, end - 3), {}};
    for (const std::string& name :
         BackquotedNames(line.substr(lastCell + 2, line.size() - 2 - (lastCell + 2))))
      layer.uses.insert(name);
    out.push_back(layer);
  }
  return out;
}

std::vector<Layer> ArchitectureLayers() {
  std::ifstream in(kRoot / "ARCHITECTURE.md");
  std::stringstream text;
  text << in.rdbuf();
  return LayersOf(text.str());
}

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

// The table itself is layered: a folder uses only folders listed below it, and every game
// folder has its row.
TEST(Layering, TheArchitectureTableListsEveryGameFolderAndPointsDown) {
  const std::vector<Layer> layers = ArchitectureLayers();
  ASSERT_FALSE(layers.empty()) << "no table under ## Layers in ARCHITECTURE.md";
  std::set<std::string> listed;
  for (size_t i = layers.size(); i-- > 0;) {
    for (const std::string& used : layers[i].uses)
      EXPECT_TRUE(listed.count(used))
          << layers[i].folder << " uses " << used << ", which is not a row below it";
    listed.insert(layers[i].folder);
  }
  for (const std::string& folder : kGameFolders) EXPECT_TRUE(listed.count(folder)) << folder;
  EXPECT_TRUE(listed.count("platform"));
}

TEST(Layering, EachGameFolderIncludesOnlyWhatTheTableLetsItUse) {
  const std::vector<Layer> layers = ArchitectureLayers();
  ASSERT_FALSE(layers.empty());
  size_t checked = 0;
  for (const Layer& layer : layers) {
    if (layer.folder == "platform") continue;
    for (const Include& inc : IncludesUnder(layer.folder)) {
      const std::string to = FirstPart(inc.target);
      // Only the tree's own folders: a quoted include of a library header names no layer.
      if (!fs::is_directory(kRoot / to) || to == layer.folder) continue;
      ++checked;
      EXPECT_TRUE(layer.uses.count(to)) << Where(inc);
    }
  }
  EXPECT_GT(checked, 100u) << "the game folders' includes were not found";
}

// The table is read as a reader of ARCHITECTURE.md reads it.
TEST(Layering, TheTableIsReadRowByRow) {
  const std::vector<Layer> layers = LayersOf(
      "## Other\n| `nope/` | x | `a` |\n## Layers\n| folder | what | uses |\n|---|---|---|\n"
      "| `top/` | the top, with `code` in its text | `mid`, `low`, Box2D |\n"
      "| `mid/` | middle | `low` |\n| `low/` | bottom | Box2D, SDL2 |\n## After\n"
      "| `later/` | x | `top` |\n");
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[0].folder, "top");
  EXPECT_EQ(layers[0].uses, (std::set<std::string>{"mid", "low"}));
  EXPECT_EQ(layers[1].uses, (std::set<std::string>{"low"}));
  EXPECT_TRUE(layers[2].uses.empty());
}

}  // namespace
