// The level search: beam search over shots, run on a ForkTree of game states. From each kept
// decision point it tries shots aimed at every standing enemy (and the tanks beside them) on
// flat and steep arcs at two pull lengths, with the ability pressed at a few moments of the
// flight, plus random shots; it keeps the few best states (score, then tanks and blocks
// destroyed) and goes on from them with the next character, until a three-star win, the last
// character or the budget. The first shots from the opening include a fixed number of random
// ones, which give the share of single random shots that win.
#pragma once

#include <cstdint>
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
};

struct SearchResult {
  bool won = false;
  std::vector<PlannedShot> shots;  // the best attempt, in order
  DecisionPoint end;               // where it ended
  ForkTree::Path state;            // its state, still live in the tree
  int randomShots = 0, randomWins = 0;
  int shotsTried = 0;
  int crashes = 0;  // shots whose process died before it answered (a fault of the game)
  double simulatedSeconds = 0;
};

// Searches from the tree's root state `opening`. The tree's step must take
// {"shot": PlannedShot} and answer with a ShotResult (see plan.h).
SearchResult Search(ForkTree& tree, const DecisionPoint& opening, const Slingshot& slingshot,
                    const SearchSettings& settings);
