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

// How LoadContent treats the level files: every one read and checked now (the checker, the
// tools), or each left until its level is first opened (the game's start, whose cost then
// does not grow with the level set).
enum class LevelReading { kEvery, kOnOpening };

// Loads every file under dataDir (normally Assets::Path("data")) and applies every rule: the
// types, counts and ranges of each file, then the rules across files. With kOnOpening the
// level list is read but no level file: container.niveles has one empty slot per level, which
// OpenLevel fills. Never throws.
LoadResult LoadContent(const std::string& dataDir, const ContentResolver& resolver,
                       LevelReading reading = LevelReading::kEvery);

// Opens level `number` (1-based) of content: the first time, reads its file and holds it to
// every rule a level meets when all are read (the same messages); later calls give the same
// answer without reading. Returns the problems; none when the level can be played, and
// container.niveles[number - 1] is then set. A level already in place needs no file.
std::vector<std::string> OpenLevel(GameContent& content, int number);

// The game's start-up: loads Assets::Root()/data through the engine, the level files left for
// their opening, and installs it with Content::Install. Returns the problems; with any,
// nothing is installed.
std::vector<std::string> InstallGameContent();
// InstallGameContent, printing its problems as ReportRefusedContent does: true when installed.
bool LoadGameContent();
// Prints problems to standard error the way the start refuses content, with the count line
// "resortera: the content under <root> has N problem(s); not starting".
void ReportRefusedContent(const std::vector<std::string>& problems);
