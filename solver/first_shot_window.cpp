// The first shot's window: the win's first shot slipped, and the attempt searched on from it.
#include "solver/first_shot_window.h"

#include <optional>
#include <utility>

#include "level_play/canvas_game_manager.h"

namespace {

// How the first shot of a fair win may slip and still win: a degree either way, or 3 % less
// pull (a hand that lets go early).
constexpr float kSlipTurn = 1;
constexpr float kSlipPull = 0.97f;
// The later shots after a slipped first one are searched again, not replayed: physics after
// a different first shot goes its own way. A small budget: a fair level has a plain answer.
constexpr double kSlipSearchBudget = 300;

// Plays `first` from the opening and returns what it reached (nullopt when it did not launch
// or the game died); its state stays live in the tree until released.
std::optional<std::pair<ForkTree::Path, ShotResult>> PlayFirstShot(ForkTree& tree,
                                                                   const PlannedShot& first,
                                                                   int& crashes) {
  const auto e = tree.Expand({}, nlohmann::json{{"shot", ToJson(first)}}.dump());
  if (!e) {
    ++crashes;
    return std::nullopt;
  }
  ShotResult r = ShotResultFromJson(nlohmann::json::parse(e->reply));
  if (!r.launched) {
    tree.Release(e->state);
    return std::nullopt;
  }
  return std::make_pair(e->state, r);
}

// Whether a first shot slipped to `pull` keeps the reference win's outcome: it kills at least
// the `kills` enemies the reference first shot killed, and the attempt can still be won with
// `stars` from there. Every state it made is released.
bool SlipKeepsOutcome(ForkTree& tree, PlannedShot first, Vector2 pull, int kills, int stars,
                      const Slingshot& slingshot, const SearchSettings& settings, int& crashes) {
  first.pull = pull;
  const auto played = PlayFirstShot(tree, first, crashes);
  if (!played) return false;
  const auto& [state, r] = *played;
  bool kept = false;
  if (r.after.enemiesKilled >= kills) {
    if (r.after.won) {
      kept = CanvasGameManager::Estrellas(r.after.score) >= stars;
    } else {
      SearchSettings again = settings;
      again.budget = kSlipSearchBudget;
      again.randomShots = 0;
      again.goalStars = stars;
      again.acceptWin = nullptr;
      first.frame = r.startFrame;
      const SearchResult found = SearchFrom(tree, {state, r.after, {first}}, slingshot, again);
      crashes += found.crashes;
      kept = found.won && CanvasGameManager::Estrellas(found.end.score) >= stars;
    }
  }
  tree.Release(state);
  return kept;
}

}  // namespace

// How the first shot of the win `shots` fares when it slips a degree either way or to 97 %
// of its pull; with `untilOneFails` the slips after the first that fails are not played.
FirstShotWindow MeasureFirstShotWindow(ForkTree& tree, const std::vector<PlannedShot>& shots,
                                       int stars, const Slingshot& slingshot,
                                       const SearchSettings& settings, bool untilOneFails,
                                       int& crashes) {
  // What the first shot killed, played once more on its own.
  const PlannedShot& first = shots.front();
  int kills = 0;
  if (const auto reference = PlayFirstShot(tree, first, crashes)) {
    kills = reference->second.after.enemiesKilled;
    tree.Release(reference->first);
  }
  const auto keeps = [&](Vector2 pull) {
    return SlipKeepsOutcome(tree, first, pull, kills, stars, slingshot, settings, crashes);
  };
  FirstShotWindow w;
  w.turnUp = keeps(SlippedPull(first.pull, kSlipTurn, 1));
  if (untilOneFails && !w.turnUp) return w;
  w.turnDown = keeps(SlippedPull(first.pull, -kSlipTurn, 1));
  if (untilOneFails && !w.turnDown) return w;
  w.shortPull = keeps(SlippedPull(first.pull, 0, kSlipPull));
  return w;
}
