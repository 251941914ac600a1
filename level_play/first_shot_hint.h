// FirstShotHint: the first-shot hint. A new player may not know that a character must be
// tapped in the bar before it can be dragged. When the level is playable and no character has
// been loaded for kWait seconds, a hand taps the first character button; once a character
// sits in the slingshot and kWait seconds pass without a drag, the hand shows the drag. The
// player's first launch ends the hint for good (the preference kFirstShotHintKey).
//
// The hand never shows while the game is paused, under the play lock, with the shop, the lose
// panel or the result screen up, or after a win. It is one widget made with the scene, on a
// canvas of its own (so its moves lay out nothing else), that catches no pointer (clicks reach
// the widgets under it, presses the character under it); it is shown and hidden by its image
// alone, so its object's place in the state hash never changes. Following the state costs a
// few comparisons a frame and allocates nothing; once the hint is over the component is
// switched off.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

class Canvas;
class Image;
class RectTransform;

class FirstShotHint : public Component {
 public:
  // Seconds of scaled time a step waits before the hand shows it.
  static constexpr float kWait = 3.0f;
  // The pull the drag shows, from the slingshot's rest point (world units): a full-power shot
  // up and to the right.
  static constexpr Vector2 kPull{-2.3f, -0.8f};
  // One tap, and one drag with its pause at either end, in seconds.
  static constexpr float kTapCycle = 1.2f;
  static constexpr float kDragCycle = 2.0f;

  // What the hand is showing.
  enum class Step { kNone, kTap, kDrag };

  // The hand: anchored at its canvas's bottom-left corner, pivot at the fingertip; on this
  // component's object.
  RectTransform* hand = nullptr;
  Image* handImage = nullptr;    // its picture; enabled only while the hand shows
  Canvas* handCanvas = nullptr;  // the hand's own canvas

  // Creation: hidden; switched off at once when the preference says the hint is over.
  void Start() override;
  // Follows the level and moves the hand.
  void Update() override;

  Step step() const { return step_; }
  void DescribeFields(FieldWriter& out) const override;

 private:
  enum class Situation { kOut, kNothingLoaded, kLoaded, kBusy };
  // Where the attempt stands for the hint: not playable (fuera), nothing loaded, a character
  // loaded and still in the slingshot, or the player busy with it (a drag or its slide back).
  Situation Observe() const;
  void Show(Step step);
  // Places the fingertip at a screen point (pixels) with the given scale.
  void Place(Vector2 pixel, float scale);
  void MoveTap();
  void MoveDrag();
  // The first launch: hidden and off for good.
  void Finish();

  Situation situation_ = Situation::kOut;
  Step step_ = Step::kNone;
  float waited_ = 0;  // scaled seconds the current situation has lasted
};
