#include <cstring>

#include "app/options.h"
#include "app/run.h"
#include "app/tool_commands.h"
#include "endurance/commands.h"
#include "solver/commands.h"

std::optional<int> RunToolCommand(int argc, char** argv) {
  if (auto save = SaveCommandLine(argc, argv))
    return RunSaveTool(static_cast<int>(save->size()), save->data());
  if (argc < 2) return std::nullopt;
  if (std::strcmp(argv[1], "solve") == 0) return RunSolveCommand(argc - 1, argv + 1);
  if (std::strcmp(argv[1], "validate") == 0) return RunValidateCommand(argc - 1, argv + 1);
  if (std::strcmp(argv[1], "soak") == 0) return RunSoakCommand(argc - 1, argv + 1);
  if (std::strcmp(argv[1], "crash-test") == 0) return RunCrashTestCommand(argc - 1, argv + 1);
  return std::nullopt;
}
