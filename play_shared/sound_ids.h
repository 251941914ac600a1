// The sounds the game's code plays by number, each named once. Interface sounds index
// AudiosSo::audios (CanvasGameManager::AudiosUI, LevelManager::SonidoAtrasYSonidoClick); effect
// sounds index AudiosSo::audiosEfectos (CanvasGameManager::AudioEfectos). A block's impact and
// break sounds are not here: its look asset names them.
#pragma once

#include <cstdint>

namespace sound_ids {

// Interface sounds.
inline constexpr int32_t kClick = 0;
inline constexpr int32_t kBack = 1;
inline constexpr int32_t kPanel = 2;         // a panel or hint opens
inline constexpr int32_t kCoinCounted = 3;   // a coin reward counted, a charge bought
inline constexpr int32_t kResultScreen = 4;  // the result screen opens
inline constexpr int32_t kLosePanelIn = 5;   // the lose panel has slid in

// Effect sounds.
inline constexpr int32_t kBand = 1;  // an aimable character at the slingshot's band zone
inline constexpr int32_t kEnemyDeath = 2;
inline constexpr int32_t kExplosion = 9;  // ability 5's blast, a fragment's hit, a tank
inline constexpr int32_t kLaunch = 11;
inline constexpr int32_t kTrajectoryPowerUp = 13;
inline constexpr int32_t kBoostedLaunch = 16;  // a launch with the power boost on
inline constexpr int32_t kPowerBoost = 17;
inline constexpr int32_t kBombDrop = 27;  // the bomb power-up's whistle
inline constexpr int32_t kEarthquake = 28;

// The sound of each character ability, by ability kind (kind 0 has none).
inline constexpr int32_t kAbility[6] = {0, 19, 14, 15, 20, kExplosion};

// The pick sound of a character kind, played as it is loaded into the slingshot.
constexpr int32_t PickSound(int32_t kind) {
  return 21 + kind;
}

}  // namespace sound_ids
