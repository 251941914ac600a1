// Command-line options of the resortera executable.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

struct DropRequest {
  float time = 0;    // seconds of scaled time after the level opens
  Vector2 position;  // world position the test ball appears at
  Vector2 velocity;  // its initial velocity
};

struct Options {
  bool help = false;
  bool version = false;     // print the version and exit
  bool manualPage = false;  // print the manual page (roff) and exit
  bool headless = false;
  // -1: run until quit (windowed), to the end of the script or recording, else 600 (headless)
  int frames = -1;
  float dt = 1.0f / 60.0f;  // headless frame length in seconds
  std::optional<uint64_t> seed;
  int level = 0;           // 0: start in the menu
  std::string assetsDir;   // "" : the default assets folder
  std::string dataDir;     // "" : the per-user data folder
  std::string dumpState;   // file for the JSON snapshot after the last frame
  std::string screenshot;  // PNG of the last frame
  int windowWidth = 1280, windowHeight = 720;
  bool fullscreen = false;
  int fps = 0;  // windowed frame-rate cap; 0: the display's refresh rate
  bool checkContent = false;
  std::vector<DropRequest> drops;
  std::string script;  // --script FILE: input events to play (see scripted_play/script.h)
  std::string replay;  // --replay FILE: a recording to play again exactly
  std::string record;  // --record FILE: write this run's input and frame lengths
  bool hash = false;   // --hash: print the state hash after the last frame
  bool windowGiven = false;
};

// The save command's arguments ("save", its subcommand, the rest) when argv asks for it:
// "save" comes first or after the options it shares with the game (--data-dir DIR), which
// are handed on with it. nullopt when argv is not a save command.
std::optional<std::vector<char*>> SaveCommandLine(int argc, char** argv);

// Parses argv; on a bad option returns nullopt and puts the reason in error.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);

// Text printed by --help.
const char* UsageText();
