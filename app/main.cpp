// resortera: command line, then the windowed or headless loop.
#include <cstdio>

#include "app/manual_page.h"
#include "app/options.h"
#include "app/run.h"
#include "app/tool_commands.h"
#include "platform/storage/replace_file.h"

int main(int argc, char** argv) {
  // Before the first line of output: a log that goes to a file is held to the file-size limit
  // too, and reaching it must not kill the game.
  IgnoreFileSizeSignal();
  if (auto code = RunToolCommand(argc, argv)) return *code;
  std::string error;
  auto options = ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "resortera: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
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
