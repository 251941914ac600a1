// Bounded, non-blocking reads of regular files.
#include "platform/storage/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/storage/file_faults.h"

namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "not a regular file";
}

FileReadResult Failed(FileReadStatus status, int errorNumber) {
  FileReadResult result;
  result.status = status;
  result.errorNumber = errorNumber;
  result.error = std::strerror(errorNumber);
  return result;
}

FileReadResult NotRegular(const struct stat& info) {
  FileReadResult result;
  result.status = FileReadStatus::kNotRegular;
  result.error = KindOf(info.st_mode);
  return result;
}

FileReadResult TooLarge(size_t maxBytes) {
  FileReadResult result;
  result.status = FileReadStatus::kTooLarge;
  result.error = "larger than " + std::to_string(maxBytes) + " bytes";
  return result;
}

// Reads fd to its end into out, stopping once it holds more than maxBytes. `expected` is the
// size fstat gave, so the usual file is read with one allocation; a file that grows (or one
// that reports no size, as in /proc) makes the buffer grow, never past maxBytes + 1.
int ReadAll(int fd, const std::string& path, size_t expected, size_t maxBytes, std::string& out) {
  if (const int fault = InjectedFileFault(FileCall::kRead, path)) return fault;
  const size_t cap = maxBytes + 1;
  out.resize(std::min(expected, maxBytes) + 1);
  size_t size = 0;
  for (;;) {
    if (size == out.size()) {
      if (size >= cap) break;
      out.resize(std::min(cap, std::max<size_t>(size * 2, 4096)));
    }
    const ssize_t got = ::read(fd, out.data() + size, out.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) break;
    size += static_cast<size_t>(got);
  }
  out.resize(size);
  return 0;
}

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever. It
  // changes nothing for a regular file.
  if (const int fault = InjectedFileFault(FileCall::kOpenToRead, path))
    return Failed(fault == ENOENT ? FileReadStatus::kMissing : FileReadStatus::kFailed, fault);
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int openError = errno;
    if (openError == ENOENT) return Failed(FileReadStatus::kMissing, openError);
    // Some kinds cannot even be opened (a socket: ENXIO; a folder or FIFO without read
    // permission): what stands there says it is no file, so the failure will not pass.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return NotRegular(info);
    return Failed(FileReadStatus::kFailed, openError);
  }

  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int statError = errno;
    ::close(fd);
    return Failed(FileReadStatus::kFailed, statError);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return NotRegular(info);
  }
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
    ::close(fd);
    return TooLarge(maxBytes);
  }

  FileReadResult result;
  const int readError =
      ReadAll(fd, path, static_cast<size_t>(info.st_size), maxBytes, result.bytes);
  ::close(fd);
  if (readError != 0) return Failed(FileReadStatus::kFailed, readError);
  if (result.bytes.size() > maxBytes) return TooLarge(maxBytes);
  result.status = FileReadStatus::kRead;
  return result;
}
