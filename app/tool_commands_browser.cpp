#include "app/tool_commands.h"

std::optional<int> RunToolCommand(int /*argc*/, char** /*argv*/) {
  return std::nullopt;
}
