// Loading of the data assets from JSON. Every problem is reported as
// "<file>: <field path>: <what is wrong>", e.g.
//   levels/w1/007.json: posicioneses[3].tipoDeBloque: 9 is not a block kind (0..5)
// and loading goes on past a bad field so that one run lists every problem.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/content_resolver.h"
#include "content/game_content.h"

struct LoadResult {
  std::unique_ptr<GameContent> content;  // always set; complete only when errors is empty
  std::vector<std::string> errors;
  // Files that could not be read or parsed at all (names relative to the data folder).
  std::set<std::string> unreadFiles;
  // Distinct names resolved, for the checker's summary.
  int spriteNames = 0;
  int clipNames = 0;
};

// Loads every file under dataDir (normally Assets::Path("data")). Never throws.
LoadResult LoadContent(const std::string& dataDir, const ContentResolver& resolver);

// The game's start-up: loads Assets::Root()/data through the engine, installs it with
// Content::Install and returns true; on any problem prints every message to standard error
// and returns false (the executable then exits non-zero).
bool LoadGameContent();
