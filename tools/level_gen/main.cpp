// resortera_level_gen: writes the levels of every world that has a plan into
// assets/data/levels/wN/NNN.json and the ordered level list into assets/data/container.json.
// Hand-kept levels (tools/level_gen/hand_kept.txt) are never written. `--check` composes
// everything in memory and lists every file that would change (exit 1), writing nothing;
// `--settle` plays every level the content lists and names those that do not stand.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/content_loader.h"
#include "content/game_content.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "scenes/scene_registry.h"
#include "tools/level_gen/generator.h"

using namespace level_gen;

namespace {

const char* kUsage =
    "usage: resortera_level_gen [--world W [--level L]] [--check] [--verbose]\n"
    "       resortera_level_gen --settle | --report\n"
    "  --world W      only world W (1..9); --level L only its level L (1..42)\n"
    "  --check        compose in memory, list the files that would change, write nothing\n"
    "  --settle       play every listed level and name those that move, break or go off\n"
    "  --report       measure the listed levels: the most alike pair, the tallest piece\n"
    "                 against the view and the most used archetype per world (exit 1\n"
    "                 when two levels share 60 % of their cells)\n"
    "  --assets DIR   the assets folder (default: the game's)\n"
    "  --tool-dir DIR where plans/ and hand_kept.txt live (default: tools/level_gen)\n";

struct Args {
  RunOptions run;
  std::string assets;
  bool settle = false;
  bool report = false;
};

bool Parse(int argc, char** argv, Args& a) {
  a.run.toolDir = RESORTERA_LEVEL_GEN_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string k = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (k == "--check") {
      a.run.check = true;
    } else if (k == "--verbose") {
      a.run.verbose = true;
    } else if (k == "--settle") {
      a.settle = true;
    } else if (k == "--report") {
      a.report = true;
    } else if (k == "--assets" && v) {
      a.assets = argv[++i];
    } else if (k == "--tool-dir" && v) {
      a.run.toolDir = argv[++i];
    } else if (k == "--world" && v) {
      a.run.world = std::atoi(argv[++i]);
      if (a.run.world < 1 || a.run.world > kWorlds) return false;
    } else if (k == "--level" && v) {
      a.run.level = std::atoi(argv[++i]);
      if (a.run.level < 1 || a.run.level > kLevelsPerWorld) return false;
    } else {
      return false;
    }
  }
  return a.run.level == 0 || a.run.world != 0;
}

// The game's content. For generating, only the kinds and templates must load: a level file
// that does not (it may be the very one being rewritten) is left out and must not stop the
// run; the levels that load are what new candidates are compared with. For settling and
// measuring, everything must load.
std::unique_ptr<GameContent> Load(bool levelsToo) {
  LoadResult loaded = LoadContent(Assets::Path("data"), EngineResolver());
  bool ok = true;
  for (const std::string& e : loaded.errors) {
    if (!levelsToo && (e.starts_with("levels/") || e.starts_with("container.json: niveles")))
      continue;
    std::fprintf(stderr, "%s\n", e.c_str());
    ok = false;
  }
  if (!ok) return nullptr;
  return std::move(loaded.content);
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!Parse(argc, argv, args)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // Silent unless told otherwise, and quiet: the generator plays levels by the thousand and
  // only their faults are news.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SetMinimumLogLevel(LogLevel::kWarning);
  if (!args.assets.empty()) Assets::SetRoot(args.assets);
  args.run.dataDir = Assets::Path("data");
  // The content names templates, so they are registered first; the stage then boots the rest.
  RegisterGameScenes();
  auto content = Load(args.settle || args.report);
  if (!content) return 1;
  int code = 0;
  {
    Stage stage(std::move(content));
    try {
      if (args.report)
        code = ReportAll(stage, args.run.dataDir, stdout) ? 1 : 0;
      else
        code = args.settle ? (SettleAll(stage, stdout) ? 1 : 0) : Run(stage, args.run, stdout);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      code = 1;
    }
  }
  Engine::Reset();
  return code;
}
