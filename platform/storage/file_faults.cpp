// The test seam's hook.
#include "platform/storage/file_faults.h"

#include <utility>

namespace {
FileFaultHook g_hook;
}  // namespace

void SetFileFaultHook(FileFaultHook hook) {
  g_hook = std::move(hook);
}

int InjectedFileFault(FileCall call, const std::string& path) {
  return g_hook ? g_hook(call, path) : 0;
}
