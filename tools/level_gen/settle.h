// Settling a level in the real gameplay scene: open it headless, let its pieces fly in and
// drop, and see whether anything moved, broke, died or went off before the first shot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct GameContent;
struct NivelesSo;

namespace level_gen {

struct SettleReport {
  bool stable = false;
  std::string reason;         // the first fault, empty when stable
  float maxDisplacement = 0;  // world units, largest distance of a piece from its place
  float maxTurn = 0;          // degrees, largest change of a block's or tank's rotation
  float maxSpeed = 0;         // world units per second, fastest piece at the end
  int enemiesLost = 0;        // enemies that died or fell before any shot
  int blocksBroken = 0;       // blocks that broke
  int blocksDamaged = 0;      // blocks that show their damaged look
  int tanksFired = 0;         // tanks that went off
};

// What counts as standing still.
struct SettleLimits {
  float seconds = 8;           // scene time played from the open (the pieces wake at 3.5 s)
  float displacement = 0.05f;  // world units
  float turn = 2;              // degrees
  float speed = 0.05f;         // world units per second at the end
  bool allowDamage = false;    // a damaged look alone is a fault unless allowed
};

// Plays levels in the gameplay scene of the installed game. The game must be booted (scenes
// and templates registered); the stage installs the content it is given and keeps a handle on
// it, so a trial level can be added behind the real ones for the length of one settle.
class Stage {
 public:
  explicit Stage(std::unique_ptr<GameContent> content);
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  const GameContent& content() const { return *content_; }

  // Opens `nivel` fresh in the gameplay scene with the random source seeded, plays
  // limits.seconds of 1/60 s frames and compares every piece with its authored place.
  SettleReport Settle(const NivelesSo& nivel, uint64_t seed, const SettleLimits& limits = {});
  // The same for level number `numero` (1-based) of the content.
  SettleReport SettleNumber(int numero, uint64_t seed, const SettleLimits& limits = {});

 private:
  GameContent* content_;  // owned by Content once installed
};

}  // namespace level_gen
