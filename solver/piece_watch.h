// PieceWatch: follows the pieces of the open level frame by frame, from outside the game: which
// enemies died, which blocks broke, which tanks went off, which pieces left the camera's view,
// and how fast the fastest piece still moves. The level solver scores shots with it and the
// stability check judges the level's opening with it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

class CanvasGameManager;
class GameObject;

enum class PieceKind { kBloque, kEnemigo, kTanque };

// Something that happened to one piece.
struct PieceEvent {
  enum class What { kGone, kLeftFrame };  // kGone: broke, died or went off by kind
  PieceKind kind = PieceKind::kBloque;
  What what = What::kGone;
  int index = 0;     // pool index = layout entry of that kind
  float time = 0;    // seconds of scaled time since the watch began
  Vector2 position;  // where the piece was, world units
};

// "block", "enemy" or "tank", for reports.
const char* KindName(PieceKind kind);

// Whether a placed piece still stands: active with its picture on, and a tank also until its
// blast begins (breaking, dying and exploding all switch one of these off at once).
bool Standing(PieceKind kind, const GameObject& piece);

// Whether `point` lies inside the main camera's view shrunk by `margin` on every side (false
// without a camera).
bool InMainView(Vector2 point, float margin = 0);

// "enemy 2 died at 3.52 s (12.0, -3.1)", for reports.
std::string Describe(const PieceEvent& event);

class PieceWatch {
 public:
  // Watches the level of the open gameplay scene (CanvasGameManager::gm). Pieces count once
  // the pools have placed them, so the watch may begin before the level is built.
  PieceWatch();

  // Call once after every frame.
  void Observe();
  // From now on pieces leaving the view are not counted (the camera moves once play begins).
  void StopWatchingFrame() { watchFrame_ = false; }

  int EnemiesKilled() const { return enemiesKilled_; }
  int BlocksBroken() const { return blocksBroken_; }
  int TanksExploded() const { return tanksExploded_; }
  int LeftFrame() const { return leftFrame_; }
  // Every event so far, in the order seen.
  const std::vector<PieceEvent>& events() const { return events_; }
  // Largest linear speed among the standing pieces at the last Observe, units per second.
  float MaxSpeed() const { return maxSpeed_; }
  // World positions of the standing enemies and tanks at the last Observe (aiming targets).
  const std::vector<Vector2>& StandingEnemies() const { return standingEnemies_; }
  const std::vector<Vector2>& StandingTanks() const { return standingTanks_; }

 private:
  struct Slot {
    bool placed = false;   // seen standing at least once
    bool gone = false;     // broke, died or went off
    bool inFrame = false;  // seen inside the camera's view
    bool leftFrame = false;
  };
  void ObserveKind(PieceKind kind, const std::vector<GameObject*>& pool, size_t count,
                   std::vector<Slot>& slots);

  double start_ = 0;
  std::vector<Slot> bloques_, enemigos_, tanques_;
  std::vector<PieceEvent> events_;
  std::vector<Vector2> standingEnemies_, standingTanks_;
  int enemiesKilled_ = 0, blocksBroken_ = 0, tanksExploded_ = 0, leftFrame_ = 0;
  float maxSpeed_ = 0;
  bool watchFrame_ = true;
};
