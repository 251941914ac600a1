// Solving one level.
#include "solver/solve.h"

#include <algorithm>
#include <chrono>

#include "content/game_content.h"
#include "content/niveles_so.h"
#include "level_play/canvas_game_manager.h"
#include "platform/core/screen.h"
#include "solver/first_shot_window.h"
#include "solver/fork_tree.h"
#include "solver/level_game.h"

namespace {
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The views the aiming check looks at: 16:9, and 16:10, the narrowest play shows.
constexpr int kWideView[2] = {1920, 1080}, kNarrowView[2] = {1920, 1200};

struct CheckedWin {
  std::vector<PlannedShot> shots;
  FirstShotWindow window;
};

bool SameShots(const std::vector<PlannedShot>& a, const std::vector<PlannedShot>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const PlannedShot& x, const PlannedShot& y) {
                      return x.character == y.character && x.pull.x == y.pull.x &&
                             x.pull.y == y.pull.y && x.abilityAfter == y.abilityAfter;
                    });
}

// Standing pieces the HUD covers in the opening view of `size`, and the first of them.
void HudOverOpeningView(ForkTree& tree, const int (&size)[2], LevelResult& r, int& crashes) {
  const auto e = tree.Expand({}, nlohmann::json{{"hudView", {size[0], size[1]}}}.dump());
  if (!e) {
    ++crashes;
    return;
  }
  tree.Release(e->state);
  const nlohmann::json reply = nlohmann::json::parse(e->reply);
  r.hudCovered = reply.at("hudCovered").get<int>();
  r.hudFirst = reply.at("hudFirst").get<std::string>();
}

// A lob leaves the slingshot at this elevation or steeper (degrees); a direct shot flatter.
constexpr float kLobElevation = 45;
// The search for a win that starts with the other arc plays this much at most.
constexpr double kOtherArcBudget = 400;

// Whether some three-star win starts with a first shot of the other arc than `first`.
bool OtherArcWins(ForkTree& tree, const DecisionPoint& opening, const PlannedShot& first,
                  const Slingshot& slingshot, const SearchSettings& settings, int& crashes) {
  const bool lob = ElevationOf(first.pull) >= kLobElevation;
  SearchSettings other = settings;
  other.budget = kOtherArcBudget;
  other.randomShots = 0;
  other.firstShots = [lob](const PlannedShot& shot) {
    return (ElevationOf(shot.pull) >= kLobElevation) != lob;
  };
  const SearchResult found = Search(tree, opening, slingshot, other);
  crashes += found.crashes;
  const bool won = found.won && CanvasGameManager::Estrellas(found.end.score) == 3;
  if (!found.state.empty()) tree.Release(ForkTree::Path{found.state.front()});
  return won;
}

// Standing enemies off screen while character 1 sits in the slingshot, in a view of `size`.
int OffScreenWhileAiming(ForkTree& tree, const int (&size)[2], int& crashes) {
  const auto e = tree.Expand({}, nlohmann::json{{"aimView", {size[0], size[1]}}}.dump());
  if (!e) {
    ++crashes;
    return -1;
  }
  tree.Release(e->state);
  return nlohmann::json::parse(e->reply).at("offScreen").get<int>();
}
}  // namespace

Solution SolveLevel(int level, const SearchSettings& settings) {
  const double start = Now();
  Solution out;
  LevelResult& r = out.result;
  r.level = level;
  if (const GameContent* content = Content::Get();
      content && level >= 1 && level <= static_cast<int>(content->levelFiles.size()))
    r.file = content->levelFiles[static_cast<size_t>(level - 1)];
  LevelGame game;
  if (!game.Start(level, settings.seed)) {
    r.failure = "the level does not open";
    return out;
  }
  const StabilityReport opening = game.PlayOpening();
  r.stable = opening.stable;
  r.maxSpeed = opening.maxSpeed;
  if (const NivelesSo* nivel =
          CanvasGameManager::gm ? CanvasGameManager::gm->NivelActual() : nullptr) {
    r.enemies = static_cast<int>(nivel->posicionesEnemigos.size());
    r.blocks = static_cast<int>(nivel->posicioneses.size());
  }
  {
    ForkTree tree([&game](const std::string& request) { return game.Step(request); });
    r.offScreenWide = OffScreenWhileAiming(tree, kWideView, out.crashes);
    r.offScreenNarrow = OffScreenWhileAiming(tree, kNarrowView, out.crashes);
    HudOverOpeningView(tree, kWideView, r, out.crashes);
    // The reference win is one whose first shot keeps its outcome when it slips, where the
    // search finds one: a level is judged by its fair route, not by the first one found.
    const Slingshot slingshot = game.Model();
    std::vector<CheckedWin> checked;
    SearchSettings search = settings;
    search.acceptWin = [&](const std::vector<PlannedShot>& shots) {
      checked.push_back({shots, MeasureFirstShotWindow(tree, shots, search.goalStars, slingshot,
                                                       settings, true, out.crashes)});
      return checked.back().window.Fair();
    };
    const SearchResult found = Search(tree, game.Read(), slingshot, search);
    out.shots = found.shots;
    out.score = found.end.score;
    out.crashes += found.crashes;
    r.randomShots = found.randomShots;
    r.randomWins = found.randomWins;
    r.shotsTried = found.shotsTried;
    r.shotsBeforeWin = found.shotsBeforeWin;
    r.simulatedSeconds = kStabilitySeconds + found.simulatedSeconds;
    if (!found.shots.empty()) {
      const auto end = tree.Expand(found.state, nlohmann::json{{"finish", true}}.dump());
      if (end) {
        out.ending = EndingFromJson(nlohmann::json::parse(end->reply));
        r.simulatedSeconds += out.ending.simulatedSeconds;
      } else {
        ++out.crashes;
      }
    } else {
      out.ending = game.Finish();
    }
    r.hash = out.ending.hash;
    r.won = found.won;
    if (found.won) {
      r.shotsToWin = static_cast<int>(found.shots.size());
      r.bestScore = found.end.score;
      r.stars = CanvasGameManager::Estrellas(found.end.score);
      // A window measured while searching is whole only when every slip kept the win.
      const FirstShotWindow* known = nullptr;
      for (const CheckedWin& c : checked)
        if (c.window.Fair() && SameShots(c.shots, found.shots)) known = &c.window;
      const FirstShotWindow window =
          known ? *known
                : MeasureFirstShotWindow(tree, found.shots, r.stars, slingshot, settings, false,
                                         out.crashes);
      r.otherArcWins =
          OtherArcWins(tree, game.Read(), found.shots.front(), slingshot, settings, out.crashes);
      r.turnUpKept = window.turnUp;
      r.turnDownKept = window.turnDown;
      r.shortPullKept = window.shortPull;
    }
  }
  r.failure = LevelFailure(r.stable, opening.reason, out.crashes, r.won);
  r.passed = r.failure.empty();
  r.wallSeconds = Now() - start;
  return out;
}

std::string LevelFailure(bool stable, const std::string& openingReason, int crashes, bool won) {
  if (!stable) return "unstable before the first shot: " + openingReason;
  if (crashes > 0) return "the game died on " + std::to_string(crashes) + " shot(s)";
  if (!won) return "no win found";
  return "";
}

Script AttemptScript(int level, uint64_t seed, const Solution& solution) {
  Script script;
  RecordingHeader header;
  header.seed = seed;
  header.level = level;
  header.width = Screen::width;
  header.height = Screen::height;
  script.recording = header;
  script.dts.assign(static_cast<size_t>(solution.ending.frames), kSolverDt);
  for (const PlannedShot& shot : solution.shots) {
    ScriptEvent e;
    e.when = ScriptEvent::When::kFrame;
    e.frame = shot.frame;
    e.payload = ScriptShoot{shot.character, shot.pull, shot.abilityAfter};
    script.events.push_back(e);
  }
  return script;
}
