#include "tools/level_gen/generator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/game_content.h"
#include "platform/scene/template.h"
#include "tools/level_gen/level_json.h"
#include "tools/level_gen/level_report.h"
#include "tools/level_gen/rng.h"

namespace level_gen {

namespace fs = std::filesystem;

namespace {

// The other levels of a world span and reach at most this share of its grandest level's.
constexpr float kUnderGrandest = 0.92f;
// A grandest level is the tallest (then the widest) of this many candidates that stand.
constexpr int kGrandestChoices = 12;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the file through a temporary one, so a failed write leaves the old file whole.
bool WriteFile(const fs::path& p, const std::string& text) {
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  const fs::path tmp = p.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary);
    out << text;
    if (!out.flush()) return false;
  }
  fs::rename(tmp, p, ec);
  return !ec;
}

}  // namespace

std::string LevelFileName(int world, int level) {
  char name[32];
  std::snprintf(name, sizeof name, "levels/w%d/%03d.json", world, level);
  return name;
}

std::set<std::string> ReadHandKept(const std::string& file) {
  std::set<std::string> kept;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    const size_t a = line.find_first_not_of(" \t\r");
    if (a == std::string::npos) continue;
    const size_t b = line.find_last_not_of(" \t\r");
    kept.insert(line.substr(a, b - a + 1));
  }
  return kept;
}

bool ArchetypeTally::Fits(const std::vector<std::string>& archetypes) const {
  const int total = structures + static_cast<int>(archetypes.size()) + fewestToCome;
  // A hair over, so that 15 % of 20 is 3 whatever the rounding of the product.
  const int most = std::max(1, static_cast<int>(kMostArchetypeShare * total + 1e-9));
  std::map<std::string, int> more;
  for (const std::string& a : archetypes) ++more[a];
  for (const auto& [name, n] : more) {
    const auto it = uses.find(name);
    if ((it == uses.end() ? 0 : it->second) + n > most) return false;
  }
  return true;
}

void ArchetypeTally::Add(const std::vector<std::string>& archetypes) {
  for (const std::string& a : archetypes) ++uses[a];
  structures += static_cast<int>(archetypes.size());
}

GeneratedLevel GenerateLevel(Stage& stage, const WorldPlan& plan, int level,
                             const PieceShapes& shapes, const TerrainCatalog& terrains,
                             const std::vector<std::vector<Cell>>& earlier,
                             const ArchetypeTally* tally, const ExtentBounds& bounds,
                             int attempts) {
  GeneratedLevel out;
  out.file = LevelFileName(plan.world, level);
  const uint64_t base = plan.SeedFor(level);
  const bool last = plan.world == kWorlds && level == kLevelsPerWorld;
  // A grandest level is the tallest of several that stand, so that it outdoes the others by
  // more than chance: the world's other levels are held under it.
  const int choices = plan.RecipeFor(level).grandest ? kGrandestChoices : 1;
  GeneratedLevel best;
  int stoodCount = 0;
  for (int a = 0; a < attempts; ++a) {
    out.attempts = a + 1;
    const uint64_t seed = a == 0 ? base : MixSeed(base, static_cast<uint64_t>(a));
    std::string fault;
    auto composed = ComposeLevel(plan, level, seed, shapes, terrains, {}, &fault);
    if (!composed) {
      ++out.composeFaults[fault];
      continue;
    }
    composed->nivel.ultimoNivel = last;
    if (tally && !tally->Fits(composed->archetypes)) {
      ++out.overCap;
      continue;
    }
    const LevelExtent extent = ExtentOf(composed->nivel, shapes);
    if (!bounds.Admits(extent)) {
      ++out.outOfScale;
      continue;
    }
    std::vector<Cell> cells = OccupiedCells(composed->nivel, shapes);
    if (std::any_of(earlier.begin(), earlier.end(), [&](const std::vector<Cell>& other) {
          return SharedCellShare(cells, other) >= kCopyShare;
        })) {
      ++out.copies;
      continue;
    }
    // The pieces fly in from random spots, and a marginal layout may stand after one flight
    // and not another: it must stand after several. Once standing, nothing may hide under the
    // HUD.
    bool stood = true;
    for (uint64_t flight : {seed, uint64_t{1}, uint64_t{2}}) {
      AsBuiltLimits limits;
      limits.clearOfHud = flight == 2;
      out.settle = stage.Settle(composed->nivel, flight, limits);
      if (!(stood = out.settle.stable)) break;
    }
    if (!stood) continue;
    ++stoodCount;
    const bool taller = extent.height > best.extent.height + 0.01f;
    const bool asTallAndWider =
        extent.height > best.extent.height - 0.01f && extent.span > best.extent.span;
    if (best.text.empty() || taller || asTallAndWider) {
      best.seed = seed;
      best.cells = std::move(cells);
      best.archetypes = composed->archetypes;
      best.extent = extent;
      best.settle = out.settle;
      std::string comment = "generated by tools/level_gen from plans/w" +
                            std::to_string(plan.world) + ".json, seed " + std::to_string(seed) +
                            ": " + composed->summary;
      if (std::string idea = plan.IdeaFor(level); !idea.empty()) comment += "; " + idea;
      best.text = LevelJson(composed->nivel, comment);
    }
    if (stoodCount == choices) break;
  }
  if (stoodCount > 0) {
    out.seed = best.seed;
    out.cells = std::move(best.cells);
    out.archetypes = std::move(best.archetypes);
    out.extent = best.extent;
    out.settle = best.settle;
    out.text = std::move(best.text);
  }
  return out;
}

TerrainCatalog ReadTerrains(const std::vector<WorldPlan>& plans) {
  TerrainCatalog catalog;
  for (const WorldPlan& plan : plans) {
    for (int level = 1; level <= plan.levels; ++level) {
      for (const std::string& name : plan.RecipeFor(level).terrains) {
        if (catalog.entries.count(name)) continue;
        const Template* t = TemplateRegistry::Find(name);
        if (!t) continue;
        catalog.entries[name] = {t, TerrainTop(*t)};
      }
    }
  }
  return catalog;
}

int Run(Stage& stage, const RunOptions& options, std::FILE* log) {
  const fs::path tool = options.toolDir, data = options.dataDir;
  std::vector<WorldPlan> plans;
  for (int w = 1; w <= kWorlds; ++w) {
    const fs::path file = tool / "plans" / ("w" + std::to_string(w) + ".json");
    if (fs::exists(file)) plans.push_back(ReadPlan(file, tool / "plans" / "kinds.json"));
  }
  const PieceShapes shapes = ReadPieceShapes(stage.content());
  const TerrainCatalog terrains = ReadTerrains(plans);
  const std::set<std::string> handKept = ReadHandKept(tool / "hand_kept.txt");

  // The files this run writes; every other installed level is compared as it stands.
  std::set<std::string> written;
  for (const WorldPlan& plan : plans)
    for (int level = 1; level <= plan.levels; ++level)
      if ((!options.world || plan.world == options.world) &&
          (!options.level || level == options.level) &&
          !handKept.count(LevelFileName(plan.world, level)))
        written.insert(LevelFileName(plan.world, level));

  std::vector<std::vector<Cell>> earlier;
  std::map<int, ArchetypeTally> tallies;
  // Per world, the extent of its grandest level and the widest span and tallest top of the
  // others.
  struct WorldExtents {
    std::optional<LevelExtent> grandest;
    LevelExtent others;
  };
  std::map<int, WorldExtents> extents;
  const auto note = [&](const WorldPlan& plan, int level, const LevelExtent& e) {
    WorldExtents& w = extents[plan.world];
    if (plan.RecipeFor(level).grandest) {
      w.grandest = e;
    } else {
      w.others = {std::max(w.others.span, e.span), std::max(w.others.height, e.height)};
    }
  };
  const auto boundsFor = [&](const WorldPlan& plan, int level) {
    ExtentBounds b;
    if (plan.RecipeFor(level).grandest) {
      b.exceed = extents[plan.world].others;
    } else {
      // Clearly under it, so that the finale stands out.
      if (const auto& g = extents[plan.world].grandest)
        b.stayUnder = LevelExtent{g->span * kUnderGrandest, g->height * kUnderGrandest};
    }
    return b;
  };
  const GameContent& installed = stage.content();
  for (size_t i = 0; i < installed.container.niveles.size() && i < installed.levelFiles.size();
       ++i) {
    const NivelesSo* nivel = installed.container.niveles[i];
    if (!nivel || written.count(installed.levelFiles[i])) continue;
    int world = 0, level = 0;
    std::sscanf(installed.levelFiles[i].c_str(), "levels/w%d/%d.json", &world, &level);
    earlier.push_back(OccupiedCells(*nivel, shapes));
    for (const WorldPlan& plan : plans)
      if (plan.world == world) note(plan, level, ExtentOf(*nivel, shapes));
    const nlohmann::json file =
        nlohmann::json::parse(ReadFile(data / installed.levelFiles[i]), nullptr, false);
    if (tallies.count(world) && file.is_object() &&
        file.value("_comment", nlohmann::json()).is_string())
      tallies[world].Add(ArchetypesInComment(file["_comment"].get<std::string>()));
  }

  int failed = 0, changed = 0;
  for (const WorldPlan& plan : plans) {
    if (options.world && plan.world != options.world) continue;
    const auto start = std::chrono::steady_clock::now();
    int differing = 0, attempts = 0, copies = 0, overCap = 0;
    ArchetypeTally& tally = tallies[plan.world];
    // The grandest first: the others are held under it.
    std::vector<int> order;
    for (int level = 1; level <= plan.levels; ++level)
      if (plan.RecipeFor(level).grandest) order.push_back(level);
    for (int level = 1; level <= plan.levels; ++level)
      if (!plan.RecipeFor(level).grandest) order.push_back(level);
    for (size_t at = 0; at < order.size(); ++at) {
      const int level = order[at];
      const std::string file = LevelFileName(plan.world, level);
      if (!written.count(file)) continue;
      tally.fewestToCome = 0;
      for (size_t next = at + 1; next < order.size(); ++next)
        if (written.count(LevelFileName(plan.world, order[next])))
          tally.fewestToCome += plan.RecipeFor(order[next]).structures.min;
      GeneratedLevel g = GenerateLevel(stage, plan, level, shapes, terrains, earlier, &tally,
                                       boundsFor(plan, level));
      attempts += g.attempts;
      copies += g.copies;
      overCap += g.overCap;
      if (g.text.empty()) {
        std::string fault = g.settle.reason.empty() ? "none settled" : g.settle.reason;
        for (const auto& [why, n] : g.composeFaults)
          fault += "; " + std::to_string(n) + " not composed: " + why;
        std::fprintf(log,
                     "%s: no candidate stood in %d tries (%d copies, %d over an archetype's cap, "
                     "%d out of scale with the world's grandest level; last fault: %s)\n",
                     file.c_str(), g.attempts, g.copies, g.overCap, g.outOfScale, fault.c_str());
        ++failed;
        continue;
      }
      earlier.push_back(g.cells);
      tally.Add(g.archetypes);
      note(plan, level, g.extent);
      if (options.verbose)
        std::fprintf(log, "%s: seed %llu after %d tries, moved at most %.3f%s\n", file.c_str(),
                     static_cast<unsigned long long>(g.seed), g.attempts, g.settle.maxDisplacement,
                     MustBeTall(plan.RecipeFor(level), plan.world, level) ? ", tall" : "");
      if (ReadFile(data / file) == g.text) continue;
      ++differing;
      ++changed;
      if (options.check) {
        std::fprintf(log, "would change: %s\n", file.c_str());
      } else if (!WriteFile(data / file, g.text)) {
        std::fprintf(log, "%s: cannot be written\n", file.c_str());
        ++failed;
      }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(log,
                 "world %d: %d levels %s, %d candidates (%d copies and %d over an archetype's cap "
                 "turned down), %.1f s\n",
                 plan.world, differing, options.check ? "differ" : "written", attempts, copies,
                 overCap, seconds);
  }

  // The container names every level file there is, world by world.
  std::vector<std::string> files;
  for (int w = 1; w <= kWorlds; ++w)
    for (int l = 1; l <= kLevelsPerWorld; ++l)
      if (fs::exists(data / LevelFileName(w, l))) files.push_back(LevelFileName(w, l));
  const std::string container = ReadFile(data / "container.json");
  const std::string updated = ReplaceLevelList(container, files);
  if (updated.empty()) {
    std::fprintf(log, "container.json: no \"niveles\" list\n");
    return 1;
  }
  if (updated != container) {
    ++changed;
    if (options.check) {
      std::fprintf(log, "would change: container.json\n");
    } else if (!WriteFile(data / "container.json", updated)) {
      std::fprintf(log, "container.json: cannot be written\n");
      ++failed;
    }
  }
  if (failed) return 1;
  return options.check && changed ? 1 : 0;
}

int ReportAll(const Stage& stage, const std::string& dataDir, std::FILE* log) {
  const GameContent& content = stage.content();
  const PieceShapes shapes = ReadPieceShapes(content);
  std::vector<MeasuredLevel> levels;
  for (size_t i = 0; i < content.container.niveles.size(); ++i) {
    const NivelesSo* nivel = content.container.niveles[i];
    if (!nivel) continue;
    MeasuredLevel m;
    m.file = i < content.levelFiles.size() ? content.levelFiles[i] : "?";
    m.cells = OccupiedCells(*nivel, shapes);
    m.tallestShare = TallestShareOfView(*nivel, shapes);
    m.extent = ExtentOf(*nivel, shapes);
    const nlohmann::json file =
        nlohmann::json::parse(ReadFile(fs::path(dataDir) / m.file), nullptr, false);
    if (file.is_object() && file.value("_comment", nlohmann::json()).is_string())
      m.archetypes = ArchetypesInComment(file["_comment"].get<std::string>());
    levels.push_back(std::move(m));
  }
  const LevelSetReport report = Summarize(levels);
  std::fputs(ReportText(report).c_str(), log);
  return report.closest.pairsAtOrAbove;
}

int SettleAll(Stage& stage, std::FILE* log) {
  int unstable = 0;
  const auto& files = stage.content().levelFiles;
  for (size_t i = 0; i < stage.content().container.niveles.size(); ++i) {
    const SettleReport r = stage.SettleNumber(static_cast<int>(i) + 1, 1);
    if (r.stable) continue;
    ++unstable;
    std::fprintf(log, "level %zu (%s): %s\n", i + 1, i < files.size() ? files[i].c_str() : "?",
                 r.reason.c_str());
  }
  return unstable;
}

}  // namespace level_gen
