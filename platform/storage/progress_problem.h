// Problems with the player's files that the player is told of on screen, not only in the log.
// The storage layer reports them as they happen; the game's notice shows the latest.
#pragma once

enum class ProgressProblem {
  kNone,
  kUnreadable,      // a file could not be read (not its content): nothing is saved this run
  kRestored,        // a file was damaged: kept aside, its last good copy taken instead
  kKeptAside,       // a file was damaged and had no good copy: kept aside, progress starts anew
  kNotSaved,        // a write failed (full disk, file-size limit, read-only folder)
  kInUseElsewhere,  // another game holds the data folder: this one does not save
};

struct ProgressProblemReport {
  ProgressProblem problem = ProgressProblem::kNone;
  int serial = 0;  // counts the reports of the run: a new one is a new notice
};

// Records a problem for the notice.
void ReportProgressProblem(ProgressProblem problem);
// The latest problem reported and its serial.
ProgressProblemReport LatestProgressProblem();
