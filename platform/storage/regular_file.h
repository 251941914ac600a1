// Reading a file from outside (a save, the preferences, a script, a recording) safely: only a
// regular file is read, never a FIFO, a device or a folder, and never more than a stated size.
// The open cannot block (O_NONBLOCK), the kind and size are taken from the opened file itself
// (fstat), so a file swapped in between a check and the read changes nothing, and a file that
// grows while it is read is refused rather than read without end.
#pragma once

#include <cstddef>
#include <string>

enum class FileReadStatus {
  kRead,        // bytes holds the whole file
  kMissing,     // nothing at the path (ENOENT)
  kNotRegular,  // a FIFO, socket, device or folder: refused unread
  kTooLarge,    // a regular file of more than maxBytes: refused unread
  kFailed,      // the open or a read failed (errorNumber says why): the file may be fine
};

struct FileReadResult {
  FileReadStatus status = FileReadStatus::kMissing;
  std::string bytes;    // the file's content when kRead
  int errorNumber = 0;  // errno of the failed call when kMissing or kFailed
  std::string error;    // when not kRead: the reason, for a message ("a FIFO", "No such file")
};

// Reads the regular file at path whole when it holds at most maxBytes. Never blocks on what
// the path names, never allocates more than maxBytes + 1, and retries reads cut by a signal.
FileReadResult ReadRegularFile(const std::string& path, size_t maxBytes);
