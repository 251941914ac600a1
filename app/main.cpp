// resortera: command line, then the windowed or headless loop.
#include <cstdio>
#include <cstring>

#include "app/manual_page.h"
#include "app/options.h"
#include "app/run.h"
#include "endurance/commands.h"
#include "solver/commands.h"

// Chooses by the leading arguments between the command-line tools and the game itself, and returns
// the chosen one's exit code. The save command is tried first because it may stand behind
// --data-dir, while the other tools must be argv[1].
int main(int argc, char** argv) {
  if (auto save = SaveCommandLine(argc, argv))
    return RunSaveTool(static_cast<int>(save->size()), save->data());
  // The shift by one makes the tool's own name its argv[0].
  if (argc >= 2 && std::strcmp(argv[1], "solve") == 0) return RunSolveCommand(argc - 1, argv + 1);
  if (argc >= 2 && std::strcmp(argv[1], "validate") == 0)
    return RunValidateCommand(argc - 1, argv + 1);
  if (argc >= 2 && std::strcmp(argv[1], "soak") == 0) return RunSoakCommand(argc - 1, argv + 1);
  if (argc >= 2 && std::strcmp(argv[1], "crash-test") == 0)
    return RunCrashTestCommand(argc - 1, argv + 1);
  std::string error;
  auto options = ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "resortera: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  // Help wins over version, and version over the manual page, when several are given.
  if (options->help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("resortera %s\n", RESORTERA_VERSION);
    return 0;
  }
  if (options->manualPage) {
    std::fputs(ManualPage(UsageText(), RESORTERA_VERSION).c_str(), stdout);
    return 0;
  }
  return RunGame(*options);
}
