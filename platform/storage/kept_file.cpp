// Kept files: the load with its fallbacks, the store with its backup.
#include "platform/storage/kept_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <map>
#include <thread>

#include "platform/core/log.h"
#include "platform/storage/file_faults.h"
#include "platform/storage/persistent_storage.h"
#include "platform/storage/regular_file.h"
#include "platform/storage/replace_file.h"
#include "platform/storage/write_access.h"

namespace {

// Files left alone at their load, with the reason: never written over for the rest of the run.
std::map<std::string, std::string, std::less<>> g_leftAlone;

// Waits between the attempts to read a file that failed for a reason other than its content:
// long enough for a busy disk or a momentary permission change, short enough for a start.
constexpr int kRetryWaitsMs[] = {20, 60, 150};

// A backup is read back when it cannot be linked; no kept file comes near this.
constexpr size_t kMostBytesOfAnyKeptFile = 16 * 1024 * 1024;

FileReadResult ReadWithRetries(const std::string& path, size_t maxBytes) {
  FileReadResult read = ReadRegularFile(path, maxBytes);
  for (const int waitMs : kRetryWaitsMs) {
    if (read.status != FileReadStatus::kFailed) break;
    LogWarning("cannot read %s (%s); trying again", path.c_str(), read.error.c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    read = ReadRegularFile(path, maxBytes);
  }
  return read;
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Temporary files of writers that died before their rename. Only the lock's holder may
// remove them: any other process could be mid-write.
void RemoveStaleTemporaries(const std::string& path) {
  if (!HoldsDataFolderLock()) return;
  const std::string folder = ParentFolder(path);
  const std::string prefix = NameOf(TemporaryPrefix(path));
  const std::string legacy = NameOf(path) + ".tmp";  // the single name earlier versions used
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix) && name != legacy) continue;
    const std::string stale = folder + "/" + std::string(name);
    struct stat info {};
    if (::lstat(stale.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(stale.c_str());
  }
  ::closedir(dir);
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Moves path to a new PATH.damaged-TIMESTAMP[-N]. A hard link, then an unlink, never replaces
// an existing name; where links are not to be had (a folder, some file systems) a rename to a
// name that is free does the same while this process is the folder's one writer.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
  const std::string base = path + ".damaged-" + Timestamp();
  for (int n = 1; n < 100; ++n) {
    aside = n == 1 ? base : base + "-" + std::to_string(n);
    if (::link(path.c_str(), aside.c_str()) == 0) {
      if (::unlink(path.c_str()) == 0) return true;
      error = std::string("cannot remove it: ") + std::strerror(errno);
      ::unlink(aside.c_str());
      return false;
    }
    if (errno == EEXIST) continue;
    struct stat info {};
    if (::lstat(aside.c_str(), &info) == 0) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) return true;
    error = std::strerror(errno);
    return false;
  }
  error = "no free name";
  return false;
}

enum class CopyState { kGood, kMissing, kDamaged, kUnreadable };

struct Copy {
  CopyState state = CopyState::kMissing;
  std::string bytes;
  std::string why;
};

Copy ReadCopy(const std::string& path, size_t maxBytes, const KeptFileCheck& check) {
  FileReadResult read = ReadWithRetries(path, maxBytes);
  Copy copy;
  copy.why = read.error;
  switch (read.status) {
    case FileReadStatus::kMissing:
      copy.state = CopyState::kMissing;
      break;
    case FileReadStatus::kFailed:
      // A loop of symbolic links never resolves: it is no copy at all, not a passing fault.
      copy.state = read.errorNumber == ELOOP ? CopyState::kDamaged : CopyState::kUnreadable;
      break;
    case FileReadStatus::kNotRegular:
    case FileReadStatus::kTooLarge:
      copy.state = CopyState::kDamaged;
      break;
    case FileReadStatus::kRead:
      copy.state = check(read.bytes, &copy.why) ? CopyState::kGood : CopyState::kDamaged;
      copy.bytes = std::move(read.bytes);
      break;
  }
  return copy;
}

// A damaged copy goes aside (moved set: the folder changed); when it cannot, it is left alone
// like an unreadable one. A process that may not write touches nothing: the game that holds
// the folder deals with it.
bool PutAside(const std::string& path, const Copy& copy, KeptFileLoad& load, bool main,
              bool& moved) {
  std::string aside, error;
  if (!ProgressWritesAllowed(&error)) {
    LogError("%s is damaged (%s); left as it is: %s", path.c_str(), copy.why.c_str(),
             error.c_str());
    return true;
  }
  if (MoveAside(path, aside, error)) {
    moved = true;
    LogError("%s cannot be used (%s); kept aside as %s", path.c_str(), copy.why.c_str(),
             aside.c_str());
    if (main) load.keptAside = aside;
    return true;
  }
  LogError("%s is damaged (%s) and cannot be kept aside (%s); it is left as it is", path.c_str(),
           copy.why.c_str(), error.c_str());
  return false;
}

void LeaveAlone(const std::string& path, const std::string& why, KeptFileLoad& load) {
  LogError("%s is left as it is: nothing is written over it this run (%s)", path.c_str(),
           why.c_str());
  g_leftAlone.insert_or_assign(path, why);
  load.unreadable = true;
}

// The store without its write-through.
KeptFileStore StoreWhole(const std::string& path, std::string_view bytes, std::string* error) {
  std::string reason;
  if (!ProgressWritesAllowed(&reason)) {
    if (error) *error = reason;
    return KeptFileStore::kNotAllowed;
  }
  if (const auto it = g_leftAlone.find(path); it != g_leftAlone.end()) {
    if (error) *error = "left as it is, as it could not be read (" + it->second + ")";
    return KeptFileStore::kLeftAlone;
  }
  // The file in place now becomes the backup once the new one is safely there. A hard link
  // keeps it without copying; without links its bytes are read back and written after.
  static unsigned counter = 0;
  std::string pending, previous;
  bool havePrevious = false;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    pending = TemporaryPrefix(path) + "bak-" + std::to_string(::getpid()) + "-" +
              std::to_string(++counter);
    const int fault = InjectedFileFault(FileCall::kLink, path);
    if (fault != 0 || ::link(path.c_str(), pending.c_str()) != 0) {
      pending.clear();
      FileReadResult old = ReadRegularFile(path, kMostBytesOfAnyKeptFile);
      havePrevious = old.status == FileReadStatus::kRead;
      previous = std::move(old.bytes);
    }
  }
  if (!WriteFileAtomically(path, bytes, Flush::kToDisk, error)) {
    if (!pending.empty()) ::unlink(pending.c_str());
    return KeptFileStore::kFailed;
  }
  const std::string backup = BackupPathOf(path);
  std::string backupError;
  if (!pending.empty()) {
    if (::rename(pending.c_str(), backup.c_str()) != 0) {
      backupError = std::strerror(errno);
      ::unlink(pending.c_str());
    }
    SyncFolderOf(path);
  } else if (havePrevious) {
    WriteFileAtomically(backup, previous, Flush::kToDisk, &backupError);
  }
  if (!backupError.empty())
    LogWarning("%s saved, its backup %s not renewed: %s", path.c_str(), backup.c_str(),
               backupError.c_str());
  return KeptFileStore::kStored;
}

// The load with its fallbacks; changed is set when it moved or wrote a file.
KeptFileLoad LoadAndRepair(const std::string& path, size_t maxBytes, const KeptFileCheck& check,
                           bool& changed) {
  g_leftAlone.erase(path);
  RemoveStaleTemporaries(path);
  KeptFileLoad load;
  Copy main = ReadCopy(path, maxBytes, check);
  load.missing = main.state == CopyState::kMissing;
  if (main.state == CopyState::kGood) {
    load.origin = KeptFileOrigin::kFile;
    load.bytes = std::move(main.bytes);
    return load;
  }
  if (main.state == CopyState::kUnreadable) {
    LeaveAlone(path, main.why, load);
    load.problem = main.why;
  } else if (main.state == CopyState::kDamaged) {
    load.problem = main.why;
    load.damagedBytes = std::move(main.bytes);
    if (!PutAside(path, main, load, true, changed)) LeaveAlone(path, main.why, load);
  }

  const std::string backupPath = BackupPathOf(path);
  Copy backup = ReadCopy(backupPath, maxBytes, check);
  if (backup.state == CopyState::kGood) {
    load.origin = KeptFileOrigin::kBackup;
    load.bytes = std::move(backup.bytes);
    if (load.missing) load.problem = "missing";
    LogWarning("%s: taking its backup %s", path.c_str(), backupPath.c_str());
    // The backup becomes the file again, so the next start finds it where it belongs.
    std::string error;
    if (!load.unreadable && ProgressWritesAllowed(nullptr)) {
      if (StoreWhole(path, load.bytes, &error) == KeptFileStore::kStored)
        changed = true;
      else
        LogWarning("%s: cannot restore it from its backup (%s)", path.c_str(), error.c_str());
    }
    return load;
  }
  if (backup.state == CopyState::kDamaged) {
    if (load.problem.empty()) load.problem = "its backup is damaged: " + backup.why;
    if (!PutAside(backupPath, backup, load, false, changed)) LeaveAlone(path, backup.why, load);
  } else if (backup.state == CopyState::kUnreadable) {
    // The only copy might be in the backup: nothing may replace the file and, in turn, it.
    LeaveAlone(path, "its backup: " + backup.why, load);
    if (load.problem.empty()) load.problem = "backup unreadable: " + backup.why;
  }
  return load;
}

}  // namespace

ProgressProblem KeptFileLoad::PlayerProblem() const {
  if (unreadable) return ProgressProblem::kUnreadable;
  if (problem.empty()) return ProgressProblem::kNone;
  return origin == KeptFileOrigin::kBackup ? ProgressProblem::kRestored
                                           : ProgressProblem::kKeptAside;
}

std::string BackupPathOf(const std::string& path) {
  return path + ".bak";
}

KeptFileLoad LoadKeptFile(const std::string& path, size_t maxBytes, const KeptFileCheck& check) {
  bool changed = false;
  KeptFileLoad load = LoadAndRepair(path, maxBytes, check, changed);
  // A move aside and the backup written back are one change: written through once.
  if (changed) PersistentStorage::FileInPlace(path);
  return load;
}

KeptFileStore StoreKeptFile(const std::string& path, std::string_view bytes, std::string* error) {
  const KeptFileStore stored = StoreWhole(path, bytes, error);
  if (stored == KeptFileStore::kStored) PersistentStorage::FileInPlace(path);
  return stored;
}
