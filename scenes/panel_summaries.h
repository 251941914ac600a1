// What the result, lose and shop panels and the HUD badge say about the attempt, written when
// it changes:
//   ResultSummary  the coins this level earned, "+3", beside the balance, as the panel opens
//   LoseSummary    how many enemies are still standing, as the lose panel opens
//   ShopCharges    the charges owned of each power-up, while the shop is open
//   BestBadge      the badge in place of the experience bar: shown only on a level whose best
//                  score already earned all three stars, with the word that says so
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/scene/component.h"

class GameObject;
class Text;

class ResultSummary : public Component {
 public:
  Text* earned = nullptr;
  void OnEnable() override;
};

class LoseSummary : public Component {
 public:
  Text* enemies = nullptr;
  void OnEnable() override;
};

class ShopCharges : public Component {
 public:
  std::array<Text*, 5> owned{};
  void LateUpdate() override;

 private:
  std::array<int32_t, 5> shown_{-1, -1, -1, -1, -1};
};

class BestBadge : public Component {
 public:
  GameObject* look = nullptr;  // the ribbon and its word, shown when the badge means something
  void LateUpdate() override;

 private:
  int32_t level_ = -1;
  std::string key_;  // the level's best-score key
};
