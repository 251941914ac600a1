// What the search and the game side of the solver tell each other across the fork tree: the
// shot to play, the decision point it leads to, and the end of the best attempt.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"

// One shot as a player makes it: tap character button `character`, pull the character
// `pull` from the anchor, release, and tap its ability `abilityAfter` seconds later.
struct PlannedShot {
  int character = 1;                  // 1-based, bar order
  Vector2 pull;                       // world units from the anchor
  std::optional<float> abilityAfter;  // seconds after the release; none: no ability
  int frame = 0;                      // frame the shot began at (filled in by the game side)
  bool random = false;                // drawn at random (for the random-shot share)
};

// The level between shots, where the next one is chosen.
struct DecisionPoint {
  bool won = false;
  bool lost = false;       // every character launched and enemies left
  int score = 0;           // points of the attempt so far
  int charactersLeft = 0;  // not launched yet
  int nextKind = -1;       // kind of the next character in bar order (-1: none left)
  int enemiesKilled = 0, blocksBroken = 0, tanksExploded = 0;  // since the level opened
  std::vector<Vector2> enemies, tanks;                         // standing ones, world positions
  int frame = 0;                                               // frames run since the start
};

struct ShotResult {
  bool launched = false;  // the shot left the slingshot (else the state is no use)
  int startFrame = 0;     // frame the shot began at: where a script puts it
  DecisionPoint after;
  double simulatedSeconds = 0;  // game time the shot took to play out
};

// The best attempt played to its end: the frames a replay must run and the state hash there.
struct Ending {
  int frames = 0;
  uint64_t hash = 0;
  double simulatedSeconds = 0;
};

nlohmann::json ToJson(const PlannedShot& s);
PlannedShot ShotFromJson(const nlohmann::json& j);
nlohmann::json ToJson(const DecisionPoint& d);
DecisionPoint DecisionFromJson(const nlohmann::json& j);
nlohmann::json ToJson(const ShotResult& r);
ShotResult ShotResultFromJson(const nlohmann::json& j);
nlohmann::json ToJson(const Ending& e);
Ending EndingFromJson(const nlohmann::json& j);
