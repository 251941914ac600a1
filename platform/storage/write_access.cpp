// The data folder's lock and the process-wide write permission.
#include "platform/storage/write_access.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.h"

namespace {

struct Access {
  int lockFd = -1;
  pid_t lockOwner = 0;  // the process that took the lock; its forked children share the fd
  bool inMemory = false;
  std::string inMemoryReason;
  ProgressProblem inMemoryProblem = ProgressProblem::kNone;
};
Access g_access;

std::string Reason(const char* what, const std::string& path, int errorNumber) {
  return std::string(what) + " " + path + ": " + std::strerror(errorNumber);
}

// The lock file opened for flock: read-write (made when missing), or read-only where it may
// not be written (flock needs no write access, and it is the same lock). -1 with why when it
// is not a plain file of the folder's own (O_NOFOLLOW: never a link to elsewhere).
int OpenLockFile(const std::string& path, std::string& why) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | kFlags);
  if (fd < 0) {
    why = Reason("cannot open", path, errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    why = path + " is not a regular file";
    return -1;
  }
  return fd;
}

}  // namespace

FolderLock LockDataFolder(const std::string& folder, std::string* detail) {
  ReleaseDataFolderLock();
  const std::string path = folder + "/" + kDataFolderLockName;
  std::string why;
  int fd = OpenLockFile(path, why);
  if (fd < 0) {
    // A lock file that cannot serve (a folder, FIFO or link in its place) would leave every
    // game unlocked, and two of them would lose each other's saves: then the folder itself is
    // locked, which every game that finds the file so does alike.
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      if (detail) *detail = why + "; " + Reason("cannot open", folder, errno);
      return FolderLock::kUnavailable;
    }
    LogWarning("%s; locking the folder itself", why.c_str());
  }
  int result = 0;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int lockError = errno;
    ::close(fd);
    if (lockError == EWOULDBLOCK) {
      if (detail) *detail = "another game is running with the data folder " + folder;
      return FolderLock::kInUse;
    }
    if (detail) *detail = Reason("cannot lock", path, lockError);
    return FolderLock::kUnavailable;
  }
  g_access.lockFd = fd;
  g_access.lockOwner = ::getpid();
  return FolderLock::kTaken;
}

void ReleaseDataFolderLock() {
  if (g_access.lockFd < 0) return;
  // A forked child only closes its copy: unlocking would release the holder's lock too.
  if (HoldsDataFolderLock()) ::flock(g_access.lockFd, LOCK_UN);
  ::close(g_access.lockFd);
  g_access.lockFd = -1;
  g_access.lockOwner = 0;
}

bool HoldsDataFolderLock() {
  return g_access.lockFd >= 0 && g_access.lockOwner == ::getpid();
}

void KeepProgressInMemory(const std::string& reason, ProgressProblem tell) {
  if (!g_access.inMemory) LogInfo("progress is kept in memory only: %s", reason.c_str());
  g_access.inMemory = true;
  g_access.inMemoryReason = reason;
  g_access.inMemoryProblem = tell;
}

ProgressProblem InMemoryProblem() {
  return g_access.inMemory ? g_access.inMemoryProblem : ProgressProblem::kNone;
}

void AllowProgressWrites() {
  g_access.inMemory = false;
  g_access.inMemoryReason.clear();
  g_access.inMemoryProblem = ProgressProblem::kNone;
}

bool ProgressWritesAllowed(std::string* reason) {
  if (g_access.inMemory) {
    if (reason) *reason = g_access.inMemoryReason;
    return false;
  }
  if (g_access.lockFd >= 0 && !HoldsDataFolderLock()) {
    if (reason) *reason = "a process forked from the game does not write its files";
    return false;
  }
  return true;
}
