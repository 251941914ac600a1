// Start-up shared by the executable's runs and by in-process tools (level solver, validation):
// screen shape, audio output, render system, scenes and content, then the first level.
#pragma once

struct BootSettings {
  int width = 1280, height = 720;  // pixels: the window, or the nominal shape of a headless run
  // Headless runs are silent, unless SDL's disk driver is asked for: then the mix is recorded,
  // and the runner must keep to real time (Audio::HasDevice).
  bool headless = false;
};

// Sets the screen size, opens the audio output, installs the render system, registers the
// scenes, loads the content (unless already installed) and the text tables. False when the
// content or a table does not load (the problems are already printed).
bool BootGame(const BootSettings& settings);
// Reads every language's table of shown texts and shows the player's language (their choice,
// or the system's). False when a table does not read (the problems are printed).
bool LoadGameTexts();
// Opens the gameplay scene on level `level` (1-based) of the installed content at once. False
// with a logged error when there is no content or no such level, and with the level file's
// problems printed as a refused start prints them when the level cannot be opened.
bool OpenGameplayLevel(int level);
