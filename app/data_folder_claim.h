// Who writes the data folder this run, settled before anything is read from it.
#pragma once

#include "app/options.h"

// A game from the menu takes the folder's lock; when another game holds it, this one plays
// without saving and says so (stderr now, on screen at each visit of the title page). A
// --level run, which starts on fresh progress, saves only into a folder that holds no progress
// yet (and that no other game holds); otherwise it keeps its progress in memory.
void ClaimDataFolder(const Options& options);
