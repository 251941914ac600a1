// Solving one level.
#include "solver/solve.h"

#include <chrono>

#include "content/game_content.h"
#include "level_play/canvas_game_manager.h"
#include "platform/core/screen.h"
#include "solver/fork_tree.h"
#include "solver/level_game.h"

namespace {
// Reads the steady clock, so the difference of two calls is not upset when the system time is set.
// One value alone means nothing.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// The opening is played once in this process, and the search, then the ending, branch off from the
// state it leaves. A level that does not open returns early, with neither passed nor wallSeconds
// set here.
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
  {
    // The step holds game by reference, so the tree lives in an inner scope and is gone before
    // game is.
    ForkTree tree([&game](const std::string& request) { return game.Step(request); });
    const SearchResult found = Search(tree, game.Read(), game.Model(), settings);
    out.shots = found.shots;
    out.score = found.end.score;
    out.crashes = found.crashes;
    r.randomShots = found.randomShots;
    r.randomWins = found.randomWins;
    r.shotsTried = found.shotsTried;
    r.simulatedSeconds = kStabilitySeconds + found.simulatedSeconds;
    if (!found.shots.empty()) {
      // Search keeps the best attempt's state live, so the ending goes on from there without
      // playing its shots again.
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
    }
  }
  // The first reason that applies is the one reported, and a win does not outweigh the earlier
  // ones: a level won with an unstable opening, or with one crash, still does not pass.
  if (!r.stable)
    r.failure = "unstable before the first shot: " + opening.reason;
  else if (out.crashes > 0)
    r.failure = "the game died on " + std::to_string(out.crashes) + " shot(s)";
  else if (!r.won)
    r.failure = "no win found";
  r.passed = r.failure.empty();
  r.wallSeconds = Now() - start;
  return out;
}

Script AttemptScript(int level, uint64_t seed, const Solution& solution) {
  Script script;
  RecordingHeader header;
  header.seed = seed;
  header.level = level;
  header.width = Screen::width;
  header.height = Screen::height;
  script.recording = header;
  // One equal step per frame of the ending: 500 frames give 500 entries of 0.02, which is 10 s of
  // play.
  script.dts.assign(static_cast<size_t>(solution.ending.frames), kSolverDt);
  for (const PlannedShot& shot : solution.shots) {
    ScriptEvent e;
    e.when = ScriptEvent::When::kFrame;
    // Shots are placed by the frame the game reported when they began, so they line up with the
    // entries of dts.
    e.frame = shot.frame;
    e.kind = ScriptEventKind::kShoot;
    e.character = shot.character;
    e.pull = shot.pull;
    e.abilityAfter = shot.abilityAfter;
    script.events.push_back(e);
  }
  return script;
}
