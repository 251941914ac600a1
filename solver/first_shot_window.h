// The first shot's window: whether a win still holds when its first shot slips the way a
// player's hand may, a degree either way or to 97 % of its pull. A slipped shot keeps the
// outcome when it kills at least as many enemies as the win's own first shot and the attempt
// can still be won with the same stars from there, the later shots searched again (physics
// after a different first shot goes its own way, so they are not replayed).
#pragma once

#include <vector>

#include "solver/aim.h"
#include "solver/fork_tree.h"
#include "solver/plan.h"
#include "solver/search.h"

struct FirstShotWindow {
  bool turnUp = false, turnDown = false, shortPull = false;
  bool Fair() const { return turnUp && turnDown && shortPull; }
};

// Measures the window of the win `shots` on the tree whose root is the level's opening; the
// later shots are searched with a small budget and `settings`' seed. With `untilOneFails` the
// slips after the first that fails are not played (they read false). Every state it makes is
// released; shots the game died on are added to `crashes`.
FirstShotWindow MeasureFirstShotWindow(ForkTree& tree, const std::vector<PlannedShot>& shots,
                                       int stars, const Slingshot& slingshot,
                                       const SearchSettings& settings, bool untilOneFails,
                                       int& crashes);
