// Entry points behind main: the game loop and the save tool.
#pragma once

#include "app/options.h"

// Sets the game up from the options and runs it (headless or windowed). Returns the exit code.
int RunGame(const Options& options);
// `resortera save ...`: argv[0] is "save".
int RunSaveTool(int argc, char** argv);
