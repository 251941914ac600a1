// The content checker behind `resortera --check-content`: the game's own loading and rules
// (the same messages the game's start gives), and on top every picture and sound the content
// names decoded once and the loudness of the sound groups (content/loudness_check.h).
#pragma once

#include <string>
#include <vector>

struct CheckReport {
  std::vector<std::string> problems;  // one line each, "<file>: <path>: <problem>"
  int levels = 0, pieces = 0, sprites = 0, clips = 0;
  // "content ok: N levels, N pieces, N sprites, N clips"
  std::string Summary() const;
};

// Checks the content under assetsRoot. Points the engine's assets root and its sprite and
// sound libraries at it (they are cleared first) and silences their log while it runs.
CheckReport CheckContent(const std::string& assetsRoot);

// The command: prints every problem (exit 1) or the summary (exit 0).
int RunCheckContent();
