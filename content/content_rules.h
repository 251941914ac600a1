// The rules across content files: what the game relies on that no single file can show
// (counts, required entries, pool keys, sounds and sprites the game reads by number, the
// last level). Part of loading: the game's start and the checker both apply them, and a level
// file meets its own when it is read.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "content/game_content.h"

// Appends "<file>: <path>: <problem>" lines to problems. Rules about a file in unreadFiles are
// skipped (that file is already reported), and so is a second problem for a field that
// already has one (a name that did not resolve is also an empty slot).
// The rules of every file but the levels', and of container.json's list of levels.
void CheckContentRules(const GameContent& content, std::vector<std::string>& problems,
                       const std::set<std::string>& unreadFiles = {});
// The rules of level `index` (0-based) of `levels`, read from `file`: its queue and pick sounds,
// an enemy, and ultimoNivel on the final level alone.
void CheckLevelRules(const AudiosSo& config, const NivelesSo& n, const std::string& file,
                     size_t index, size_t levels, std::vector<std::string>& problems,
                     const std::set<std::string>& unreadFiles = {});
