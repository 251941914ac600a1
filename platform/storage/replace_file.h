// Writing a whole file so that readers see the old file or the new one, never half of one:
// the bytes go to a temporary file of this writer's own in the same folder (made with O_EXCL,
// so no other process or thread shares it), which is then renamed over the path.
#pragma once

#include <string>
#include <string_view>

enum class Flush {
  kNo,      // tools' outputs: a crash may lose the new file, never tear it
  kToDisk,  // the player's files: the data, then the rename, are flushed before it returns
};

// Writes bytes to path through a temporary file. False with the reason in error: the
// temporary file is removed and the old file at path is untouched. A write past the process's
// file-size limit fails with EFBIG like a full disk (IgnoreFileSizeSignal is called first).
bool WriteFileAtomically(const std::string& path, std::string_view bytes, Flush flush,
                         std::string* error);

// From now on a write past the process's file-size limit (ulimit -f) fails with EFBIG instead
// of the kernel's SIGXFSZ killing the process. A program calls it before it writes anything:
// its log, when it goes to a file, is held to the limit too.
void IgnoreFileSizeSignal();

// WriteFileAtomically without the flush, for tools' outputs. False when it could not be
// written (the reason logged, prefixed with `what`, e.g. "state dump").
bool ReplaceFile(const std::string& path, std::string_view text, const char* what);

// The folder holding path ("." for a bare name).
std::string ParentFolder(const std::string& path);

// What every temporary name of path's writers starts with: all a crash can leave behind.
std::string TemporaryPrefix(const std::string& path);

// Flushes the folder holding path, so a rename in it survives a power cut. Some file systems
// cannot sync a folder; that costs durability only and is not reported.
void SyncFolderOf(const std::string& path);
