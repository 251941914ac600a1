// Whole-file replacement through a temporary file of the writer's own.
#include "platform/storage/replace_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/core/log.h"
#include "platform/storage/file_faults.h"

namespace {

bool Fail(std::string* error, const std::string& what, int errorNumber) {
  if (error != nullptr) *error = what + ": " + std::strerror(errorNumber);
  return false;
}

// Opens a new temporary file beside path; the name holds the process id and a counter, and
// O_EXCL refuses a name that exists (a stale file of a dead process that had the same id).
int CreateTemporary(const std::string& path, std::string& name, int& errorNumber) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = TemporaryPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    errorNumber = InjectedFileFault(FileCall::kCreate, name);
    if (errorNumber != 0) return -1;
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    errorNumber = errno;
    if (errorNumber != EEXIST && errorNumber != EINTR) return -1;
  }
  return -1;
}

int WriteAll(int fd, const std::string& name, std::string_view bytes) {
  if (const int fault = InjectedFileFault(FileCall::kWrite, name)) return fault;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    written += static_cast<size_t>(put);
  }
  return 0;
}

int Sync(int fd, const std::string& name) {
  if (const int fault = InjectedFileFault(FileCall::kSync, name)) return fault;
  return ::fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

// Past the file-size limit the kernel sends SIGXFSZ, whose default kills the process mid-save.
// Ignored, the write fails with EFBIG and the old file stays.
void IgnoreFileSizeSignal() {
  static std::once_flag once;
  std::call_once(once, [] { signal(SIGXFSZ, SIG_IGN); });
}

std::string TemporaryPrefix(const std::string& path) {
  return path + ".tmp-";
}

std::string ParentFolder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void SyncFolderOf(const std::string& path) {
  const std::string folder = ParentFolder(path);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) != 0 && errno != EINVAL)
    LogWarning("cannot flush folder %s: %s", folder.c_str(), std::strerror(errno));
  ::close(fd);
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, Flush flush,
                         std::string* error) {
  IgnoreFileSizeSignal();
  std::string temporary;
  int errorNumber = 0;
  const int fd = CreateTemporary(path, temporary, errorNumber);
  if (fd < 0) return Fail(error, "cannot create " + temporary, errorNumber);

  errorNumber = WriteAll(fd, temporary, bytes);
  std::string failed = "cannot write " + temporary;
  // The data must be on disk before the rename makes it the file; otherwise a power cut can
  // leave the name pointing at an empty file.
  if (errorNumber == 0 && flush == Flush::kToDisk) {
    errorNumber = Sync(fd, temporary);
    failed = "cannot flush " + temporary;
  }
  if (::close(fd) != 0 && errorNumber == 0) {
    errorNumber = errno;
    failed = "cannot close " + temporary;
  }
  if (errorNumber == 0) {
    errorNumber = InjectedFileFault(FileCall::kRename, path);
    if (errorNumber == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) errorNumber = errno;
    failed = "cannot rename " + temporary + " to " + path;
  }
  if (errorNumber != 0) {
    ::unlink(temporary.c_str());  // unlink, not remove: never deletes a folder
    return Fail(error, failed, errorNumber);
  }
  if (flush == Flush::kToDisk) SyncFolderOf(path);
  return true;
}

bool ReplaceFile(const std::string& path, std::string_view text, const char* what) {
  std::string error;
  if (WriteFileAtomically(path, text, Flush::kNo, &error)) return true;
  LogError("%s: cannot write %s (%s)", what, path.c_str(), error.c_str());
  return false;
}
