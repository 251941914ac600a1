// Validation: many levels solved in worker processes forked from this one (see WorkerPool),
// each from the same start as a fresh `resortera solve` of that level.
#pragma once

#include <vector>

#include "solver/level_result.h"
#include "solver/search.h"

class Progress;

// Solves `levels` with `jobs` workers and returns their results in level order. A worker that
// dies gives a failed result with the reason. `progress` (may be null) hears of every start and
// end. A level whose worker takes longer than `timeoutSeconds` of wall time (0: no limit)
// fails as timed out. The game must be prepared (ScriptedGame::Prepare) and no level open.
std::vector<LevelResult> ValidateLevels(const std::vector<int>& levels, int jobs,
                                        const SearchSettings& settings, Progress* progress,
                                        double timeoutSeconds = 0);
