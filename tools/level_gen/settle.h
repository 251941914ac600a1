// Settling a level: the game's own stability check (solver/stability.h: nothing dies, breaks,
// goes off or leaves the view, and all is at rest 6 s after the opening), and on top of it
// what the generator promises: every piece rests where it was built, unturned and unhurt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "solver/stability.h"

struct GameContent;
struct NivelesSo;

namespace level_gen {

// How far from its place a piece may settle and still count as resting as built.
struct AsBuiltLimits {
  float displacement = 0.05f;  // world units
  float turn = 2;              // degrees, blocks and tanks
  bool allowDamage = false;    // a block showing its damaged look is a fault unless allowed
  // A standing piece the HUD covers in the opening view at 16:9 is a fault when set.
  bool clearOfHud = false;
};

struct SettleReport {
  bool stable = false;
  std::string reason;         // the first fault, empty when stable
  StabilityReport stability;  // the game's check
  float maxDisplacement = 0;  // world units, largest distance of a piece from its place
  float maxTurn = 0;          // degrees, largest change of a block's or tank's rotation
  int blocksDamaged = 0;
};

// Plays levels in the gameplay scene. The stage installs the content it is given and keeps a
// handle on it, so a trial level can be added behind the real ones for one settle; then it
// boots the game headless (scenes must be registered before the content is loaded).
class Stage {
 public:
  explicit Stage(std::unique_ptr<GameContent> content);
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  const GameContent& content() const { return *content_; }

  // Checks `nivel` as if it were the last level of the content, the random source seeded
  // with `seed` (the pieces fly in from random spots).
  SettleReport Settle(const NivelesSo& nivel, uint64_t seed, const AsBuiltLimits& limits = {});
  // The same for level number `numero` (1-based) of the content.
  SettleReport SettleNumber(int numero, uint64_t seed, const AsBuiltLimits& limits = {});

 private:
  GameContent* content_;  // owned by Content once installed
};

}  // namespace level_gen
