// A seam for tests: failures injected into the file calls of the storage layer, so that a
// momentary EIO, a permission the test runner (often root) would not meet, or a full disk can
// be shown on any machine. Without a hook (the game) each call costs one empty check.
#pragma once

#include <functional>
#include <string>

// The file calls a hook can fail.
enum class FileCall {
  kOpenToRead,  // opening a file to read it
  kRead,        // reading from it
  kCreate,      // creating a temporary file to write
  kWrite,       // writing to it
  kSync,        // flushing it to disk
  kRename,      // putting a written file in place
  kLink,        // keeping the previous file as the backup
};

// Asked before each such call with the path it acts on; a result other than 0 makes the call
// fail with that errno instead of running.
using FileFaultHook = std::function<int(FileCall call, const std::string& path)>;

// Installs the hook (an empty one removes it).
void SetFileFaultHook(FileFaultHook hook);

// The errno the hook gives for this call, 0 (go ahead) without a hook.
int InjectedFileFault(FileCall call, const std::string& path);
