// The level search: beam search over shots, run on a ForkTree of game states. From each kept
// decision point it tries shots aimed at every standing enemy (and the tanks beside them) on
// flat and steep arcs at two pull lengths, with the ability pressed at a few moments of the
// flight, plus random shots; it keeps the few best states (score, then tanks and blocks
// destroyed) and goes on from them with the next character, until a three-star win, the last
// character or the budget. The first shots from the opening include a fixed number of random
// ones, which give the share of single random shots that win.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "solver/aim.h"
#include "solver/fork_tree.h"
#include "solver/plan.h"

struct SearchSettings {
  // Game time the search may play, over every shot it tries (simulated seconds, so the answer
  // does not depend on the machine or its load).
  double budget = 2400;
  uint64_t seed = 1;     // candidate draws
  int randomShots = 12;  // single random shots from the opening
  int beamWidth = 3;     // states kept per character
  int goalStars = 3;     // a win with this many stars ends the search
  // When set, a win with goalStars ends the search only once this accepts its shots; a few
  // wins are put to it (and, for a one-shot win it turns down, the same shot turned a little),
  // and the best win stands when none is accepted.
  std::function<bool(const std::vector<PlannedShot>& shots)> acceptWin;
  // When set, only first shots it lets through are played (the rest are skipped unplayed).
  std::function<bool(const PlannedShot& shot)> firstShots;
};

struct SearchResult {
  bool won = false;
  std::vector<PlannedShot> shots;  // the best attempt, in order
  DecisionPoint end;               // where it ended
  ForkTree::Path state;            // its state, still live in the tree
  int randomShots = 0, randomWins = 0;
  int shotsTried = 0;
  int shotsBeforeWin = 0;  // shots tried until the first win that reached goalStars (all: none)
  bool accepted = false;   // acceptWin accepted the win found
  int crashes = 0;         // shots whose process died before it answered (a fault of the game)
  double simulatedSeconds = 0;
};

// Searches from the tree's root state `opening`. The tree's step must take
// {"shot": PlannedShot} and answer with a ShotResult (see plan.h).
SearchResult Search(ForkTree& tree, const DecisionPoint& opening, const Slingshot& slingshot,
                    const SearchSettings& settings);

// A live state of the tree part way through an attempt: the shots that led to it from the
// root and the decision point they reached.
struct SearchStart {
  ForkTree::Path state;
  DecisionPoint at;
  std::vector<PlannedShot> shots;
};
// Searches on from `start` with the characters it has left; the shots of the result include
// the start's own. Random first shots are drawn only from the opening.
SearchResult SearchFrom(ForkTree& tree, const SearchStart& start, const Slingshot& slingshot,
                        const SearchSettings& settings);
