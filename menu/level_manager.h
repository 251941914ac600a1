// LevelManager: the menu controller. For now only the level to play, which the menu, the
// gameplay scene and the result screen share.
#pragma once

#include <cstdint>

class LevelManager {
 public:
  // Level number of the level to play, 1 to 378; 1 at the start of the game, never saved,
  // 0 after leaving a level for the menu.
  static int32_t nivel;
};
