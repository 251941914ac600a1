// Runs the resortera executable (or another command) from a test: its exit code and what it
// printed.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <sys/wait.h>

// A path in the temporary folder that no other test process uses (engineers and CI may run the
// suites at the same time on one machine).
inline std::string ScratchPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("resortera_" + std::to_string(::getpid()) + "_" + name))
      .string();
}

// Runs a shell command line and returns its exit code (-1 when it did not exit normally) and
// its standard output and error together.
inline std::pair<int, std::string> RunCommand(const std::string& line) {
  const std::string command = line + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  const int status = pclose(pipe.release());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Runs RESORTERA_BINARY with `args` (a shell command line; silent audio).
inline std::pair<int, std::string> RunResortera(const std::string& args) {
  return RunCommand(std::string("SDL_AUDIODRIVER=dummy ") + RESORTERA_BINARY + " " + args);
}

// RunResortera, killed when it has not ended within `seconds` (exit 124): for input that must
// never make the game wait.
inline std::pair<int, std::string> RunResorteraWithin(int seconds, const std::string& args) {
  return RunCommand("SDL_AUDIODRIVER=dummy timeout " + std::to_string(seconds) + " " +
                    RESORTERA_BINARY + " " + args);
}
