// The scene a run opens with (menu, or the gameplay scene on --level N) and the state dump
// written after its last frame.
#pragma once

#include "app/options.h"

// Loads the content (unless already installed) and opens the first scene: the gameplay scene
// on options.level when it is set, else build index 0. False when the content does not load
// (the problems are already printed).
bool OpenFirstScene(const Options& options);
// Writes the --dump-state snapshot when asked. False when the file could not be written.
bool WriteRequestedDump(const Options& options);
