// Runners that draw: the windowed game loop and the offscreen (headless) screenshot run.
#pragma once

#include "app/options.h"

// Opens the window and runs frames until quit (or options.frames). Returns the exit code.
int RunWindowed(const Options& options);
// Headless frames drawn into a software surface of the window size, for --screenshot without
// a display. Returns the exit code.
int RunOffscreen(const Options& options);
