// Beam search over shots on a tree of forked game states.
#include "solver/search.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "level_play/canvas_game_manager.h"

namespace {
constexpr int kCharacters = 4;
// Launch elevations the search uses (degrees). Steeper than 75 degrees a pull points into the
// slingshot's downward sector, where it cannot launch.
constexpr float kMinElevation = -15, kMaxElevation = 75;
// Shortest pull that still launches with some margin (world units).
constexpr float kMinPull = 1.1f;
// Aimed shots: two pull lengths, flat and steep arcs.
constexpr float kAimLengths[] = {2.5f, 2.0f};
// Ability presses as shares of the flight to the target, and one just past it for the kind
// that keeps its ability after a contact.
constexpr float kAbilityShares[] = {0.7f, 0.9f};
constexpr int kKindKeepsAbility = 5;
constexpr float kAfterContact = 0.1f;
constexpr float kEarliestAbility = 0.2f;  // the button shows 0.15 s after the launch
// Random shots press the ability on half of the shots, at some moment of a usual flight.
constexpr float kRandomAbilityMin = 0.3f, kRandomAbilityMax = 2.0f;
// Tanks are targets only next to an enemy (world units).
constexpr float kTankReach = 4;
// Refinement of the best states of a round: small turns and pulls around their shot.
constexpr float kTurns[] = {-1.5f, -0.6f, 0.6f, 1.5f};
constexpr float kLengthSteps[] = {-0.2f, 0.2f};
constexpr int kRefined = 2;
// Wins put to acceptWin at most, and the turns (degrees) of a one-shot win it turned down that
// are tried as first shots of their own.
constexpr int kMaxWinChecks = 6;
constexpr float kWinTurns[] = {1.0f, -1.0f, 0.5f, -0.5f};
// Tanks and blocks destroyed rank states of equal score.
constexpr double kTankValue = 400, kBlockValue = 100;

struct Node {
  ForkTree::Path path;
  DecisionPoint at;
  std::vector<PlannedShot> shots;
};

double Value(const DecisionPoint& d) {
  return d.score + kTankValue * d.tanksExploded + kBlockValue * d.blocksBroken;
}

bool IsPrefix(const ForkTree::Path& a, const ForkTree::Path& b) {
  return a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin());
}

class BeamSearch {
 public:
  BeamSearch(ForkTree& tree, const Slingshot& slingshot, const SearchSettings& settings)
      : tree_(tree), slingshot_(slingshot), settings_(settings), rng_(settings.seed) {}

  SearchResult Run(const SearchStart& start) {
    layer_ = {Node{start.state, start.at, start.shots}};
    for (int depth = static_cast<int>(start.shots.size());
         depth < kCharacters && !layer_.empty() && !Done(); ++depth) {
      beam_.clear();
      const std::vector<Node> layer = layer_;
      for (const Node& node : layer) {
        if (Done()) break;
        // The random sample is played whole, even past a three-star win: it measures how
        // forgiving the level is.
        if (depth == 0)
          for (int i = 0; i < settings_.randomShots && !OverBudget(); ++i) {
            const auto child = Try(node, RandomShot(node));
            ++result_.randomShots;
            if (child && child->at.won) ++result_.randomWins;
          }
        for (const PlannedShot& shot : AimedShots(node)) {
          if (Done()) break;
          Try(node, shot);
        }
        while (depth == 0 && !variants_.empty() && !Done()) {
          const PlannedShot shot = variants_.back();
          variants_.pop_back();
          Try(node, shot);
        }
      }
      Refine();
      layer_ = beam_;
      Prune();
    }
    const Node* best = acceptedWin_   ? &*acceptedWin_
                       : bestWin_     ? &*bestWin_
                       : bestAttempt_ ? &*bestAttempt_
                                      : nullptr;
    result_.accepted = acceptedWin_.has_value();
    if (!firstGoal_) result_.shotsBeforeWin = result_.shotsTried;
    if (best) {
      result_.won = best->at.won;
      result_.shots = best->shots;
      result_.end = best->at;
      result_.state = best->path;
    } else {
      result_.shots = start.shots;
      result_.end = start.at;
      result_.state = start.state;
    }
    beam_.clear();
    layer_.clear();
    Prune();
    result_.crashes = crashes_;
    return result_;
  }

 private:
  bool OverBudget() const { return result_.simulatedSeconds >= settings_.budget; }
  bool GoalReached(const DecisionPoint& d) const {
    return d.won && CanvasGameManager::Estrellas(d.score) >= settings_.goalStars;
  }
  bool Done() const {
    if (OverBudget()) return true;
    if (!settings_.acceptWin) return bestWin_ && GoalReached(bestWin_->at);
    return acceptedWin_ || (winChecks_ >= kMaxWinChecks && variants_.empty());
  }

  // Puts a win that reached the goal to acceptWin; a one-shot win turned down leaves its
  // turned shots to be tried.
  void Check(const Node& win) {
    if (GoalReached(win.at) && !firstGoal_) {
      firstGoal_ = true;
      result_.shotsBeforeWin = result_.shotsTried;
    }
    if (!settings_.acceptWin || acceptedWin_ || winChecks_ >= kMaxWinChecks || !GoalReached(win.at))
      return;
    ++winChecks_;
    if (settings_.acceptWin(win.shots)) {
      acceptedWin_ = win;
      return;
    }
    if (win.shots.size() != 1) return;
    const PlannedShot& shot = win.shots.front();
    const float e = ElevationOf(shot.pull), l = shot.pull.magnitude();
    for (float turn : kWinTurns) variants_.push_back({0, PullFor(e + turn, l), shot.abilityAfter});
  }

  // Plays `shot` from `from` and files the state it reaches.
  std::optional<Node> Try(const Node& from, PlannedShot shot) {
    if (from.shots.empty() && settings_.firstShots && !settings_.firstShots(shot))
      return std::nullopt;
    const int character = static_cast<int>(from.shots.size()) + 1;
    shot.character = character;
    const nlohmann::json request = {{"shot", ToJson(shot)}};
    std::optional<ForkTree::Expanded> e = tree_.Expand(from.path, request.dump());
    ++result_.shotsTried;
    if (!e) {
      ++crashes_;
      return std::nullopt;
    }
    live_.push_back(e->state);
    const ShotResult r = ShotResultFromJson(nlohmann::json::parse(e->reply));
    result_.simulatedSeconds += r.simulatedSeconds;
    if (!r.launched) {
      Prune();
      return std::nullopt;
    }
    shot.frame = r.startFrame;
    Node child{e->state, r.after, from.shots};
    child.shots.push_back(shot);
    File(child);
    Prune();
    return child;
  }

  void File(const Node& child) {
    const DecisionPoint& d = child.at;
    if (d.won) {
      // Best win: higher score, then fewer characters.
      if (!bestWin_ || d.score > bestWin_->at.score ||
          (d.score == bestWin_->at.score && child.shots.size() < bestWin_->shots.size()))
        bestWin_ = child;
      Check(child);
      return;
    }
    if (!bestAttempt_ || Value(d) > Value(bestAttempt_->at)) bestAttempt_ = child;
    if (d.charactersLeft <= 0 || d.nextKind < 0) return;
    // Keep the best few, best first; an equal value keeps the one found first.
    auto at = std::find_if(beam_.begin(), beam_.end(),
                           [&](const Node& n) { return Value(n.at) < Value(d); });
    beam_.insert(at, child);
    if (static_cast<int>(beam_.size()) > settings_.beamWidth) beam_.pop_back();
  }

  // Releases every state that neither the states being expanded, the beam, the best win nor
  // the best attempt needs.
  void Prune() {
    std::vector<ForkTree::Path> pins;
    for (const Node& n : layer_) pins.push_back(n.path);
    for (const Node& n : beam_) pins.push_back(n.path);
    if (bestWin_) pins.push_back(bestWin_->path);
    if (acceptedWin_) pins.push_back(acceptedWin_->path);
    if (bestAttempt_) pins.push_back(bestAttempt_->path);
    std::vector<ForkTree::Path> kept, released;
    for (const ForkTree::Path& p : live_) {
      if (std::any_of(pins.begin(), pins.end(),
                      [&](const ForkTree::Path& q) { return IsPrefix(p, q); })) {
        kept.push_back(p);
        continue;
      }
      // A released state takes its subtree with it.
      if (std::none_of(released.begin(), released.end(),
                       [&](const ForkTree::Path& r) { return IsPrefix(r, p); }))
        tree_.Release(p);
      released.push_back(p);
    }
    live_ = std::move(kept);
  }

  std::vector<Vector2> Targets(const DecisionPoint& d) const {
    std::vector<Vector2> out = d.enemies;
    for (const Vector2& tank : d.tanks)
      if (std::any_of(d.enemies.begin(), d.enemies.end(), [&](const Vector2& e) {
            return (e - tank).sqrMagnitude() <= kTankReach * kTankReach;
          }))
        out.push_back(tank);
    return out;
  }

  // Aimed shots without the ability first, for every target, then with it.
  std::vector<PlannedShot> AimedShots(const Node& node) const {
    std::vector<PlannedShot> plain, withAbility;
    const int kind = node.at.nextKind;
    for (const Vector2& target : Targets(node.at)) {
      for (float length : kAimLengths) {
        for (bool high : {false, true}) {
          const std::optional<Vector2> pull = AimThrough(slingshot_, length, target, high);
          if (!pull) continue;
          const float elevation = ElevationOf(*pull);
          if (elevation < kMinElevation || elevation > kMaxElevation) continue;
          PlannedShot shot;
          shot.pull = *pull;
          plain.push_back(shot);
          if (kind <= 0) continue;
          const std::optional<float> t = TimeToReachX(LaunchOf(slingshot_, *pull), target.x);
          if (!t) continue;
          for (float share : kAbilityShares) {
            shot.abilityAfter = std::max(kEarliestAbility, share * *t);
            withAbility.push_back(shot);
          }
          if (kind == kKindKeepsAbility) {
            shot.abilityAfter = *t + kAfterContact;
            withAbility.push_back(shot);
          }
        }
      }
    }
    plain.insert(plain.end(), withAbility.begin(), withAbility.end());
    return plain;
  }

  PlannedShot RandomShot(const Node& node) {
    std::uniform_real_distribution<float> elevation(kMinElevation, kMaxElevation);
    std::uniform_real_distribution<float> length(kMinPull, 2.5f);
    std::uniform_real_distribution<float> ability(kRandomAbilityMin, kRandomAbilityMax);
    std::bernoulli_distribution press(0.5);
    PlannedShot shot;
    shot.random = true;
    const float e = elevation(rng_);
    const float l = length(rng_);
    shot.pull = PullFor(e, l);
    const bool pressed = press(rng_);
    const float when = ability(rng_);
    if (node.at.nextKind > 0 && pressed) shot.abilityAfter = when;
    return shot;
  }

  // Small changes around the shots that led to the best states of the round.
  void Refine() {
    std::vector<Node> best(beam_.begin(),
                           beam_.begin() + std::min<std::ptrdiff_t>(kRefined, beam_.size()));
    for (const Node& n : best) {
      if (Done()) return;
      const ForkTree::Path parentPath(n.path.begin(), n.path.end() - 1);
      Node parent{parentPath, {}, std::vector<PlannedShot>(n.shots.begin(), n.shots.end() - 1)};
      const PlannedShot& shot = n.shots.back();
      const float e = ElevationOf(shot.pull), l = shot.pull.magnitude();
      std::vector<PlannedShot> variants;
      for (float turn : kTurns) variants.push_back({0, PullFor(e + turn, l), shot.abilityAfter});
      for (float step : kLengthSteps) {
        const float length = std::clamp(l + step, kMinPull, 2.5f);
        if (length != l) variants.push_back({0, PullFor(e, length), shot.abilityAfter});
      }
      for (const PlannedShot& v : variants) {
        if (Done()) return;
        Try(parent, v);
      }
    }
  }

  ForkTree& tree_;
  Slingshot slingshot_;
  SearchSettings settings_;
  std::mt19937_64 rng_;
  SearchResult result_;
  std::vector<Node> layer_, beam_;
  std::optional<Node> bestWin_, bestAttempt_, acceptedWin_;
  std::vector<PlannedShot> variants_;  // turned shots of a one-shot win turned down
  int winChecks_ = 0;
  bool firstGoal_ = false;
  std::vector<ForkTree::Path> live_;
  int crashes_ = 0;
};
}  // namespace

SearchResult Search(ForkTree& tree, const DecisionPoint& opening, const Slingshot& slingshot,
                    const SearchSettings& settings) {
  return SearchFrom(tree, SearchStart{{}, opening, {}}, slingshot, settings);
}

SearchResult SearchFrom(ForkTree& tree, const SearchStart& start, const Slingshot& slingshot,
                        const SearchSettings& settings) {
  return BeamSearch(tree, slingshot, settings).Run(start);
}
