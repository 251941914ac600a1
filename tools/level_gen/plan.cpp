#include "tools/level_gen/plan.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace level_gen {

namespace {

using Json = nlohmann::json;

Json ReadJson(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file + ": cannot be read");
  try {
    return Json::parse(in);
  } catch (const Json::exception& e) {
    // The parser's message does not name the file, so it is put in front.
    throw std::runtime_error(file + ": " + e.what());
  }
}

IntRange Ints(const Json& v) {
  // A single number stands for a range with equal ends: 3 gives 3 to 3, and [2, 5] gives 2 to 5. A
  // list that is too short throws from at().
  if (v.is_number_integer()) return {v.get<int>(), v.get<int>()};
  return {v.at(0).get<int>(), v.at(1).get<int>()};
}

FloatRange Floats(const Json& v) {
  if (v.is_number()) return {v.get<float>(), v.get<float>()};
  return {v.at(0).get<float>(), v.at(1).get<float>()};
}

Recipe ParseRecipe(const Json& j) {
  Recipe r;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    const Json& v = it.value();
    if (k.starts_with("_") || k == "idea") continue;
    if (k == "archetypes") {
      r.archetypes.clear();
      for (auto a = v.begin(); a != v.end(); ++a) r.archetypes[a.key()] = a.value().get<double>();
    } else if (k == "materials") {
      r.materials.clear();
      for (auto a = v.begin(); a != v.end(); ++a) r.materials[a.key()] = a.value().get<double>();
    } else if (k == "enemyKinds") {
      r.enemyKinds.clear();
      for (auto a = v.begin(); a != v.end(); ++a)
        r.enemyKinds[std::stoi(a.key())] = a.value().get<double>();
    } else if (k == "queues") {
      r.queues = v.get<std::vector<std::vector<int>>>();
    } else if (k == "terrains") {
      r.terrains = v.get<std::vector<std::string>>();
    } else if (k == "structures") {
      r.structures = Ints(v);
    } else if (k == "enemies") {
      r.enemies = Ints(v);
    } else if (k == "floors") {
      r.floors = Ints(v);
    } else if (k == "tanks") {
      r.tanks = Ints(v);
    } else if (k == "decor") {
      r.decor = Ints(v);
    } else if (k == "groundEnemies") {
      r.groundEnemies = v.get<bool>();
    } else if (k == "enemyPlaces") {
      r.enemyPlaces = v.get<std::string>();
      if (r.enemyPlaces != "rooms" && r.enemyPlaces != "tops" && r.enemyPlaces != "mixed")
        throw std::runtime_error("enemyPlaces is rooms, tops or mixed");
    } else if (k == "terrainChance") {
      r.terrainChance = v.get<double>();
    } else if (k == "kinematicEnemyChance") {
      r.kinematicEnemyChance = v.get<double>();
    } else if (k == "shelfChance") {
      r.shelfChance = v.get<double>();
    } else if (k == "glassChance") {
      r.glassChance = v.get<double>();
    } else if (k == "capChance") {
      r.capChance = v.get<double>();
    } else if (k == "slingshotX") {
      r.slingshotX = Floats(v);
    } else if (k == "cameraSize") {
      r.cameraSize = Floats(v);
    } else if (k == "gap") {
      r.gap = Floats(v);
    } else if (k == "width") {
      r.width = Floats(v);
    } else if (k == "fieldStart") {
      r.fieldStart = Floats(v);
    } else if (k == "minTallShare") {
      r.minTallShare = v.get<double>();
    } else if (k == "tallChance") {
      r.tallChance = v.get<double>();
    } else if (k == "enemiesApart") {
      r.enemiesApart = v.get<bool>();
    } else if (k == "guard") {
      r.guard = v.get<std::string>();
    } else if (k == "guardCap") {
      r.guardCap = v.get<std::string>();
    } else if (k == "guardHeight") {
      r.guardHeight = Ints(v);
    } else if (k == "guardChance") {
      r.guardChance = v.get<double>();
    } else if (k == "lastStructure") {
      r.lastStructure = v.get<std::string>();
    } else if (k == "minSpan") {
      r.minSpan = v.get<float>();
    } else if (k == "grandest") {
      r.grandest = v.get<bool>();
    } else {
      throw std::runtime_error("unknown recipe field \"" + k + "\"");
    }
  }
  if (r.queues.empty()) throw std::runtime_error("no queues");
  for (const auto& q : r.queues)
    if (q.size() < 4) throw std::runtime_error("a queue needs four characters");
  return r;
}

}  // namespace

int WorldPlan::ThirdOf(int level) {
  // Thirds of a world's 42 places, as validate and the tuner count them, whatever the plan's
  // own length.
  constexpr int kPlaces = 42;
  return 1 + std::clamp((level - 1) * 3 / kPlaces, 0, 2);
}

Recipe WorldPlan::RecipeFor(int level) const {
  // A patch replaces whole fields: a level that names its archetypes names all of them.
  Json merged = defaults;
  auto patch = [&](const std::map<int, Json>& patches, int key) {
    if (auto it = patches.find(key); it != patches.end())
      for (auto f = it->second.begin(); f != it->second.end(); ++f) merged[f.key()] = f.value();
  };
  patch(thirds, ThirdOf(level));
  patch(overrides, level);
  try {
    return ParseRecipe(merged);
  } catch (const std::exception& e) {
    throw std::runtime_error("world " + std::to_string(world) + " level " + std::to_string(level) +
                             ": " + e.what());
  }
}

uint64_t WorldPlan::SeedFor(int level) const {
  // A seed listed in the plan wins. Otherwise world 3, level 7 gets 3007, which differs for each
  // pair while levels stay below 1000.
  if (auto it = seeds.find(level); it != seeds.end()) return it->second;
  return 1000ull * static_cast<uint64_t>(world) + static_cast<uint64_t>(level);
}

std::string WorldPlan::IdeaFor(int level) const {
  auto it = overrides.find(level);
  // Only the level's own override is searched; an idea in the defaults is not returned.
  if (it == overrides.end() || !it->second.contains("idea")) return {};
  return it->second.at("idea").get<std::string>();
}

WorldPlan ReadPlan(const std::string& planFile, const std::string& kindsFile) {
  WorldPlan plan;
  const Json kinds = ReadJson(kindsFile);
  const Json j = ReadJson(planFile);
  try {
    for (auto it = kinds.at("materials").begin(); it != kinds.at("materials").end(); ++it) {
      Material m;
      const Json& v = it.value();
      m.box = v.value("box", -1);
      m.plank = v.value("plank", -1);
      m.triangle = v.value("triangle", -1);
      m.ball = v.value("ball", -1);
      plan.materials[it.key()] = m;
    }
    if (kinds.contains("upright"))
      for (const Json& k : kinds.at("upright")) plan.upright.insert(k.get<int>());
    if (kinds.contains("shelves"))
      for (auto it = kinds.at("shelves").begin(); it != kinds.at("shelves").end(); ++it)
        plan.shelves[std::stoi(it.key())] = it.value().get<int>();
    plan.world = j.at("world").get<int>();
    plan.suelo = j.at("numeroDeSuelo").get<int>();
    plan.levels = j.value("levels", 42);
    plan.name = j.value("name", std::string());
    plan.defaults = j.at("defaults");
    if (j.contains("thirds"))
      for (auto it = j.at("thirds").begin(); it != j.at("thirds").end(); ++it) {
        const int third = std::stoi(it.key());
        if (third < 2 || third > 3) throw std::runtime_error(planFile + ": thirds are 2 and 3");
        plan.thirds[third] = it.value();
      }
    if (j.contains("overrides"))
      for (auto it = j.at("overrides").begin(); it != j.at("overrides").end(); ++it)
        plan.overrides[std::stoi(it.key())] = it.value();
    if (j.contains("seeds"))
      for (auto it = j.at("seeds").begin(); it != j.at("seeds").end(); ++it)
        plan.seeds[std::stoi(it.key())] = it.value().get<uint64_t>();
  } catch (const Json::exception& e) {
    throw std::runtime_error(planFile + ": " + e.what());
  }
  // Every level's recipe must read, so a bad override shows now and not mid-run.
  for (int level = 1; level <= plan.levels; ++level) {
    Recipe r = plan.RecipeFor(level);
    for (const auto& [name, weight] : r.materials)
      if (!plan.materials.count(name))
        throw std::runtime_error(planFile + ": unknown material \"" + name + "\"");
    for (const std::string& name : {r.guard, r.guardCap})
      if (!name.empty() && (!plan.materials.count(name) || plan.materials.at(name).box < 0))
        throw std::runtime_error(planFile + ": the guard's \"" + name +
                                 "\" is no material with boxes");
  }
  return plan;
}

}  // namespace level_gen
