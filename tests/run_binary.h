// Runs the resortera executable from a test: its exit code and what it printed.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include <sys/wait.h>

// Runs RESORTERA_BINARY with `args` (a shell command line; silent audio) and returns its exit
// code (-1 when it did not exit normally) and its standard output and error together.
inline std::pair<int, std::string> RunResortera(const std::string& args) {
  const std::string command =
      std::string("SDL_AUDIODRIVER=dummy ") + RESORTERA_BINARY + " " + args + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  const int status = pclose(pipe.release());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
