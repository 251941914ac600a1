// Loading of the data assets from JSON, by the one set of rules the game's start and the
// content checker share. Every problem is reported as "<file>: <field path>: <what is wrong>",
// e.g.
//   levels/w1/007.json: posicioneses[3].tipoDeBloque: 9 is not a block kind (0..5)
// and loading goes on past a bad field so that one run lists every problem. The limits are
// in content/content_limits.h, the rules across files in content/content_rules.h.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/content_resolver.h"
#include "content/game_content.h"

struct AudioClip;
struct Sprite;

// Where a resolved name is first written, for problems found after loading.
struct NameUse {
  std::string name;
  std::string file;  // relative to the data folder
  std::string path;  // field path in that file
};

struct LoadResult {
  std::unique_ptr<GameContent> content;  // always set; complete only when errors is empty
  std::vector<std::string> errors;
  // Files that could not be read or parsed at all (names relative to the data folder).
  std::set<std::string> unreadFiles;
  // Distinct names asked for, for the checker's summary.
  int spriteNames = 0;
  int clipNames = 0;
  // Every sprite and clip that resolved, once each, in the order first written.
  std::vector<std::pair<const Sprite*, NameUse>> sprites;
  std::vector<std::pair<const AudioClip*, NameUse>> clips;
};

// Loads every file under dataDir (normally Assets::Path("data")) and applies every rule: the
// types, counts and ranges of each file, then the rules across files. Never throws.
LoadResult LoadContent(const std::string& dataDir, const ContentResolver& resolver);

// The game's start-up: loads Assets::Root()/data through the engine, installs it with
// Content::Install and returns true; on any problem prints every message to standard error
// and returns false (the executable then exits non-zero).
bool LoadGameContent();
