// Helpers for tests of the player's files: the injected file faults and a look at what lies
// in a folder.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/file_faults.h"
#include "platform/storage/write_access.h"

namespace storage_test {

// The whole content of a file ("" when it cannot be read).
inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The names in folder that start with prefix, sorted.
inline std::vector<std::string> NamesStartingWith(const std::filesystem::path& folder,
                                                  const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Fails the storage layer's calls as `hook` says while it lives.
class ScopedFileFaults {
 public:
  explicit ScopedFileFaults(FileFaultHook hook) { SetFileFaultHook(std::move(hook)); }
  ~ScopedFileFaults() { SetFileFaultHook({}); }
  ScopedFileFaults(const ScopedFileFaults&) = delete;
  ScopedFileFaults& operator=(const ScopedFileFaults&) = delete;
};

// Another process that holds the data folder's lock, as a running game does, while it lives.
class LockHolder {
 public:
  explicit LockHolder(const std::string& folder) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(release[1]);
      const char taken = LockDataFolder(folder, nullptr) == FolderLock::kTaken ? 'y' : 'n';
      (void)!write(ready[1], &taken, 1);
      char ignored;
      (void)!read(release[0], &ignored, 1);  // until the holder's owner closes its end
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    releaseFd_ = release[1];
    char taken = 0;
    holds_ = pid_ > 0 && read(ready[0], &taken, 1) == 1 && taken == 'y';
    close(ready[0]);
  }
  ~LockHolder() { Stop(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // True once the other process holds the lock.
  bool holds() const { return holds_; }
  // Ends it the way a crash does: SIGKILL, no clean-up of its own.
  void Kill() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    Stop();
  }
  // Lets it end.
  void Stop() {
    if (pid_ <= 0) return;
    close(releaseFd_);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
  int releaseFd_ = -1;
  bool holds_ = false;
};

}  // namespace storage_test
