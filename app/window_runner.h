// Runners that draw: the windowed game loop and the offscreen (headless) screenshot run.
#pragma once

#include "app/options.h"

class ScriptedRun;

// Opens the window and runs frames until quit, options.frames, or the end of the scripted run
// when no frame count is set. `run` feeds its events before every frame and, replaying, sets
// each frame's length (and paces the window by it). Returns the exit code.
int RunWindowed(const Options& options, ScriptedRun& run);
// Headless frames drawn into a software surface of the window size, for --screenshot without
// a display; the screenshot shows the last frame. Returns the exit code.
int RunOffscreen(const Options& options, ScriptedRun& run);
