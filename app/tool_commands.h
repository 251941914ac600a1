// The desktop's tool commands: `resortera save ...`, `solve`, `validate`, `soak` and
// `crash-test`. The browser build has none of them (they fork processes or are for a shell).
#pragma once

#include <optional>

// Runs the tool command argv asks for and returns its exit code; nullopt when argv asks for
// none (the game then starts).
std::optional<int> RunToolCommand(int argc, char** argv);
