// The content checker behind `resortera --check-content`: loads every data file and checks
// the authoring limits the game relies on but does not validate while playing.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "content/game_content.h"

struct CheckReport {
  std::vector<std::string> problems;  // one line each, "<file>: <path>: <problem>"
  int levels = 0, pieces = 0, sprites = 0, clips = 0;
  // "content ok: N levels, N pieces, N sprites, N clips"
  std::string Summary() const;
};

// Checks loaded content: counts, required entries, pool keys, pick sounds, the last level.
// Checks that belong to a file in `unreadFiles` are skipped (that file is already reported).
void CheckLoadedContent(const GameContent& content, std::vector<std::string>& problems,
                        const std::set<std::string>& unreadFiles = {});

// Loads the content under assetsRoot/data with a resolver that requires every sprite and
// clip file to exist and every template name to be known, then runs CheckLoadedContent.
CheckReport CheckContent(const std::string& assetsRoot);

// The command: prints every problem (exit 1) or the summary (exit 0).
int RunCheckContent();
