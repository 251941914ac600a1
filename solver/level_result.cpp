// LevelResult: JSON form and the per-world summary.
#include "solver/level_result.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "menu/level_manager.h"

// Turns the outcome of proving levels into JSON and back, and condenses many outcomes into
// per-world figures and a text table. ToJson and FromJson share one set of keys, so a field
// renamed in one must be renamed in the other. Summarize groups the results by world, and
// SummaryTable runs it twice: once for the world lines and once for the total.
nlohmann::ordered_json ToJson(const LevelResult& r) {
  nlohmann::ordered_json j;
  j["level"] = r.level;
  j["file"] = r.file;
  j["passed"] = r.passed;
  j["stable"] = r.stable;
  j["maxSpeedAt6s"] = r.maxSpeed;
  j["won"] = r.won;
  j["shotsToWin"] = r.shotsToWin;
  j["bestScore"] = r.bestScore;
  j["stars"] = r.stars;
  j["randomShots"] = r.randomShots;
  j["randomWins"] = r.randomWins;
  j["shotsTried"] = r.shotsTried;
  j["simulatedSeconds"] = r.simulatedSeconds;
  j["wallSeconds"] = r.wallSeconds;
  char hash[20];
  // Written as 16 hex digits in a string, because many JSON readers hold numbers as doubles, which
  // are exact only up to 2^53. The buffer has room for the digits and the terminator.
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.hash));
  j["hash"] = hash;
  j["failure"] = r.failure;
  return j;
}

// Every field is required. On false, r keeps the fields read before the failing one, so callers
// should not use it then.
bool FromJson(const nlohmann::json& j, LevelResult& r) {
  try {
    r.level = j.at("level").get<int>();
    r.file = j.at("file").get<std::string>();
    r.passed = j.at("passed").get<bool>();
    r.stable = j.at("stable").get<bool>();
    r.maxSpeed = j.at("maxSpeedAt6s").get<float>();
    r.won = j.at("won").get<bool>();
    r.shotsToWin = j.at("shotsToWin").get<int>();
    r.bestScore = j.at("bestScore").get<int>();
    r.stars = j.at("stars").get<int>();
    r.randomShots = j.at("randomShots").get<int>();
    r.randomWins = j.at("randomWins").get<int>();
    r.shotsTried = j.at("shotsTried").get<int>();
    r.simulatedSeconds = j.at("simulatedSeconds").get<double>();
    r.wallSeconds = j.at("wallSeconds").get<double>();
    // stoull throws on text that is not hex or does not fit, which also ends in false.
    r.hash = std::stoull(j.at("hash").get<std::string>(), nullptr, 16);
    r.failure = j.at("failure").get<std::string>();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

std::vector<WorldSummary> Summarize(const std::vector<LevelResult>& results) {
  // Integer division puts levels 1 to kNivelesPorMundo in world 1 and the next one in world 2. The
  // map keeps the worlds in ascending order.
  std::map<int, std::vector<const LevelResult*>> byWorld;
  for (const LevelResult& r : results)
    byWorld[(r.level - 1) / LevelManager::kNivelesPorMundo + 1].push_back(&r);
  std::vector<WorldSummary> out;
  for (const auto& [world, levels] : byWorld) {
    WorldSummary s;
    s.world = world;
    s.levels = static_cast<int>(levels.size());
    std::vector<int> shots;
    int threeStars = 0, randomShots = 0, randomWins = 0;
    for (const LevelResult* r : levels) {
      if (r->passed) ++s.passed;
      if (r->won) shots.push_back(r->shotsToWin);
      if (r->stars == 3) ++threeStars;
      randomShots += r->randomShots;
      randomWins += r->randomWins;
    }
    std::sort(shots.begin(), shots.end());
    // Only won levels count. Sorted shots 1, 2, 5 give 2; 1, 2, 3, 5 give (2 + 3) / 2.0 = 2.5.
    if (!shots.empty()) {
      const size_t n = shots.size();
      s.medianShotsToWin = n % 2 ? shots[n / 2] : (shots[n / 2 - 1] + shots[n / 2]) / 2.0;
    }
    // levels is at least 1 here, since a world enters the map only together with a result.
    s.threeStarShare = static_cast<double>(threeStars) / s.levels;
    s.randomShotWinShare = randomShots ? static_cast<double>(randomWins) / randomShots : 0;
    out.push_back(s);
  }
  return out;
}

std::string SummaryTable(const std::vector<LevelResult>& results) {
  std::string out = "world  levels  passed  median shots  three stars  random shot wins\n";
  char line[128];
  for (const WorldSummary& s : Summarize(results)) {
    std::snprintf(line, sizeof line, "%5d  %6d  %6d  %12.1f  %10.0f%%  %15.0f%%\n", s.world,
                  s.levels, s.passed, s.medianShotsToWin, 100 * s.threeStarShare,
                  100 * s.randomShotWinShare);
    out += line;
  }
  // Works on a copy, as the level numbers are overwritten to put everything in world 1. The total
  // median is thus taken over all wins, not over the world medians. With no results only the
  // header is returned.
  std::vector<LevelResult> all = results;
  for (LevelResult& r : all) r.level = 1;  // one group: the total line
  if (!all.empty()) {
    const WorldSummary t = Summarize(all).front();
    std::snprintf(line, sizeof line, "  all  %6d  %6d  %12.1f  %10.0f%%  %15.0f%%\n", t.levels,
                  t.passed, t.medianShotsToWin, 100 * t.threeStarShare, 100 * t.randomShotWinShare);
    out += line;
  }
  return out;
}
