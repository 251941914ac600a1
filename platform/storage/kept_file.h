// A file of the player's progress (the save, the preferences), kept so that no failure loses
// what it holds:
// - a file whose content is damaged (the check refuses it, or it is not a regular file of a
//   sane size) is moved aside as PATH.damaged-YYYYMMDD-HHMMSS, never over an earlier one, and
//   its last good copy PATH.bak is taken instead (and written back as the file);
// - a file that cannot be read for another reason (EIO, EACCES...) is tried again a few times;
//   if it still cannot be read it is left alone: nothing is written over it for the rest of
//   the run, and its backup only stands in for it in memory;
// - a store writes the new file whole (a temporary of its own, flush, rename) and only then
//   makes the file it replaced the backup, so there is always one good copy on disk.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/storage/progress_problem.h"

// Says whether bytes are a good file of its kind; when not, why (for the log).
using KeptFileCheck = std::function<bool(std::string_view bytes, std::string* why)>;

enum class KeptFileOrigin {
  kNone,    // nothing good to read: a first start, or only damaged or unreadable copies
  kFile,    // the file itself
  kBackup,  // its backup, the file being missing, damaged or unreadable
};

struct KeptFileLoad {
  KeptFileOrigin origin = KeptFileOrigin::kNone;
  std::string bytes;         // the content taken, when origin is not kNone
  std::string damagedBytes;  // what the damaged file held, when it could be read
  std::string keptAside;     // where the damaged file was moved, "" when none was
  bool missing = false;      // there was no file at the path (a first start, or a lost file)
  bool unreadable = false;   // a copy could not be read: the file is not written this run
  std::string problem;       // what went wrong with the file, "" when nothing did

  // The problem to tell the player of, kNone for a clean load or a first start.
  ProgressProblem PlayerProblem() const;
};

// Loads path (at most maxBytes), falling back on its backup as described above. When this
// process holds the data folder's lock, temporary files a crash left beside path are removed.
// A load that moved or wrote a file writes the folder through once (persistent_storage.h).
KeptFileLoad LoadKeptFile(const std::string& path, size_t maxBytes, const KeptFileCheck& check);

enum class KeptFileStore {
  kStored,      // the new file is in place
  kNotAllowed,  // this process keeps progress in memory (ProgressWritesAllowed)
  kLeftAlone,   // the file could not be read at its load and is not written over this run
  kFailed,      // the write failed (full disk, file-size limit, read-only folder...)
};

// Replaces path with bytes, keeping the file it replaces as the backup, and writes the folder
// through once. Unless kStored the reason is in error, the old file and backup are untouched
// and nothing is written through.
KeptFileStore StoreKeptFile(const std::string& path, std::string_view bytes, std::string* error);

// PATH.bak: the previous good copy of path.
std::string BackupPathOf(const std::string& path);
