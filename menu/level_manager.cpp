// LevelManager: static state of the menu controller.
#include "menu/level_manager.h"

int32_t LevelManager::nivel = 1;
