// LevelResult: JSON form and the per-world summary.
#include "solver/level_result.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"

namespace {
constexpr int kThirds = 3;
}  // namespace

int BestScoreUsingEveryCharacter(int enemies, int blocks) {
  if (enemies < 1) return 0;
  using M = CanvasGameManager;
  // Each award is truncated on its own, so the best one of each character is its top draw.
  const auto best = [&](int charactersLeft) {
    return (M::EnemyAwardBase(charactersLeft) + M::kAwardSpread - 1) / enemies + M::kAwardPerEnemy;
  };
  return (enemies - 1) * best(3) + best(0) + M::kBlockAward * std::max(0, blocks);
}

bool LevelResult::EveryCharacterThreeStars() const {
  return CanvasGameManager::Estrellas(BestScoreUsingEveryCharacter(enemies, blocks)) == 3;
}

double LevelResult::Difficulty() const {
  const double failedRandom =
      randomShots > 0 ? 1.0 - static_cast<double>(randomWins) / randomShots : 1.0;
  const double effort = static_cast<double>(shotsBeforeWin) / (shotsBeforeWin + 100.0);
  return shotsToWin + failedRandom + effort;
}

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
  j["shotsBeforeWin"] = r.shotsBeforeWin;
  j["simulatedSeconds"] = r.simulatedSeconds;
  j["wallSeconds"] = r.wallSeconds;
  char hash[20];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.hash));
  j["hash"] = hash;
  j["failure"] = r.failure;
  j["enemies"] = r.enemies;
  j["blocks"] = r.blocks;
  j["firstShotWindow"] = {{"turnUp1", r.turnUpKept},
                          {"turnDown1", r.turnDownKept},
                          {"pull97", r.shortPullKept},
                          {"fair", r.FairFirstShot()}};
  j["otherArcWins"] = r.otherArcWins;
  j["everyCharacterThreeStars"] = r.EveryCharacterThreeStars();
  j["offScreenWhileAiming"] = {{"16:9", r.offScreenWide}, {"16:10", r.offScreenNarrow}};
  j["hudOverPieces16:9"] = {{"pieces", r.hudCovered}, {"first", r.hudFirst}};
  j["difficulty"] = r.Difficulty();
  return j;
}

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
    r.shotsBeforeWin = j.at("shotsBeforeWin").get<int>();
    r.simulatedSeconds = j.at("simulatedSeconds").get<double>();
    r.wallSeconds = j.at("wallSeconds").get<double>();
    r.hash = std::stoull(j.at("hash").get<std::string>(), nullptr, 16);
    r.failure = j.at("failure").get<std::string>();
    r.enemies = j.at("enemies").get<int>();
    r.blocks = j.at("blocks").get<int>();
    const nlohmann::json& w = j.at("firstShotWindow");
    r.turnUpKept = w.at("turnUp1").get<bool>();
    r.turnDownKept = w.at("turnDown1").get<bool>();
    r.shortPullKept = w.at("pull97").get<bool>();
    r.otherArcWins = j.at("otherArcWins").get<bool>();
    const nlohmann::json& off = j.at("offScreenWhileAiming");
    r.offScreenWide = off.at("16:9").get<int>();
    r.offScreenNarrow = off.at("16:10").get<int>();
    const nlohmann::json& hud = j.at("hudOverPieces16:9");
    r.hudCovered = hud.at("pieces").get<int>();
    r.hudFirst = hud.at("first").get<std::string>();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

namespace {

// The design figures of one world: difficulty by thirds, the finale's rank and the counts of
// levels missing a target.
void SummarizeDesign(const std::vector<const LevelResult*>& levels, WorldSummary& s) {
  const int perWorld = LevelManager::kNivelesPorMundo;
  double sum[kThirds] = {0, 0, 0};
  int count[kThirds] = {0, 0, 0};
  const LevelResult* finale = nullptr;
  for (const LevelResult* r : levels) {
    const int place = (r->level - 1) % perWorld;  // 0-based within the world
    const int third = std::min(kThirds - 1, place * kThirds / perWorld);
    sum[third] += r->Difficulty();
    ++count[third];
    if (place == perWorld - 1) finale = r;
    if (r->won && !r->FairFirstShot()) ++s.unfairFirstShots;
    if (r->EveryCharacterThreeStars()) ++s.everyCharacterThreeStars;
    if (r->offScreenWide > 0) ++s.offScreenWide;
    if (r->offScreenNarrow > 0) ++s.offScreenNarrow;
    if (r->hudCovered > 0) ++s.hudCovered;
    if (r->won && !r->otherArcWins) ++s.oneArcOnly;
  }
  for (int t = 0; t < kThirds; ++t) s.difficultyByThird[t] = count[t] ? sum[t] / count[t] : 0;
  if (finale) {
    s.finaleRank = 1;
    for (const LevelResult* r : levels)
      if (r->Difficulty() > finale->Difficulty()) ++s.finaleRank;
  }
}

}  // namespace

std::vector<WorldSummary> Summarize(const std::vector<LevelResult>& results) {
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
    if (!shots.empty()) {
      const size_t n = shots.size();
      s.medianShotsToWin = n % 2 ? shots[n / 2] : (shots[n / 2 - 1] + shots[n / 2]) / 2.0;
    }
    s.threeStarShare = static_cast<double>(threeStars) / s.levels;
    s.randomShotWinShare = randomShots ? static_cast<double>(randomWins) / randomShots : 0;
    SummarizeDesign(levels, s);
    out.push_back(s);
  }
  return out;
}

nlohmann::ordered_json ToJson(const WorldSummary& w) {
  return {{"world", w.world},
          {"levels", w.levels},
          {"passed", w.passed},
          {"medianShotsToWin", w.medianShotsToWin},
          {"threeStarShare", w.threeStarShare},
          {"randomShotWinShare", w.randomShotWinShare},
          {"difficultyByThird",
           {w.difficultyByThird[0], w.difficultyByThird[1], w.difficultyByThird[2]}},
          {"finaleRank", w.finaleRank},
          {"unfairFirstShots", w.unfairFirstShots},
          {"everyCharacterThreeStars", w.everyCharacterThreeStars},
          {"offScreenWhileAiming", {{"16:9", w.offScreenWide}, {"16:10", w.offScreenNarrow}}},
          {"hudOverPieces16:9", w.hudCovered}};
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

std::string DesignTable(const std::vector<LevelResult>& results) {
  std::string out =
      "world  difficulty by third  finale rank  unfair first shots  4-character 3 stars  "
      "enemies off screen 16:9 16:10  under the HUD 16:9  one arc only\n";
  char line[400];
  int unfair = 0, everyCharacter = 0, wide = 0, narrow = 0, finales = 0, finalesHardest = 0;
  int hud = 0, oneArc = 0;
  for (const WorldSummary& s : Summarize(results)) {
    std::snprintf(line, sizeof line,
                  "%5d  %5.2f %5.2f %5.2f  %11d  %18d  %19d  %23d %5d  %17d  %12d\n", s.world,
                  s.difficultyByThird[0], s.difficultyByThird[1], s.difficultyByThird[2],
                  s.finaleRank, s.unfairFirstShots, s.everyCharacterThreeStars, s.offScreenWide,
                  s.offScreenNarrow, s.hudCovered, s.oneArcOnly);
    hud += s.hudCovered;
    out += line;
    unfair += s.unfairFirstShots;
    everyCharacter += s.everyCharacterThreeStars;
    wide += s.offScreenWide;
    narrow += s.offScreenNarrow;
    oneArc += s.oneArcOnly;
    if (s.finaleRank > 0) {
      ++finales;
      if (s.finaleRank <= 3) ++finalesHardest;
    }
  }
  std::snprintf(line, sizeof line,
                "targets: %d first shots below +-1 deg / -3 %% pull; finales among the three "
                "hardest: %d of %d; %d levels where a win using every character can give three "
                "stars; %d levels with an enemy off screen while aiming at 16:9, %d at 16:10; "
                "%d levels with a piece under the HUD at 16:9\n",
                unfair, finalesHardest, finales, everyCharacter, wide, narrow, hud);
  out += line;
  std::snprintf(line, sizeof line,
                "routes: %d won levels whose three-star wins start with one arc only (a lob "
                "or a direct shot)\n",
                oneArc);
  out += line;
  return out;
}
