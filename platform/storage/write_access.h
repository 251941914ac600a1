// Who may write the player's files (the save, the preferences) in the data folder.
//
// One running game per data folder: the game takes the folder's lock (flock on a lock file
// there, or on the folder itself when something else stands in the lock file's place; held for
// the whole run and released by the kernel however the process ends). A game
// that finds the lock taken plays on with its progress in memory only, and so does a run told
// to keep its progress to itself (a --level run over existing progress, the solver). A process
// forked from the lock's holder shares its lock but never writes: the files have one writer.
// Without a lock taken or asked for (tests, in-process tools) writes go ahead.
#pragma once

#include <string>

#include "platform/storage/progress_problem.h"

// The lock file's name in the data folder.
inline constexpr const char* kDataFolderLockName = "resortera.lock";

enum class FolderLock {
  kTaken,        // this process holds it now
  kInUse,        // another process holds it
  kUnavailable,  // the lock file cannot be made or locked (a read-only folder, no flock)
};

// Takes the lock of folder without waiting; the reason in detail unless kTaken. A process holds
// at most one: taking another releases the first.
FolderLock LockDataFolder(const std::string& folder, std::string* detail);
// Releases it (the end of a `save set`, a test).
void ReleaseDataFolderLock();
// True when this very process holds the lock (false in a child forked from the holder).
bool HoldsDataFolderLock();

// From now on nothing of the player's is written: every write is refused with reason (which is
// logged once). Progress lives on in memory for the rest of the run. `tell` is what the
// player is told of on each load of the progress (kNone: a tool's run, nothing to tell).
void KeepProgressInMemory(const std::string& reason, ProgressProblem tell = ProgressProblem::kNone);
// What the player is to be told while progress is kept in memory; kNone otherwise.
ProgressProblem InMemoryProblem();
// Back to writing (tests).
void AllowProgressWrites();

// True when this process may write the player's files now; otherwise why not in reason.
bool ProgressWritesAllowed(std::string* reason);
