// WorkerPool: runs one job per level in worker processes forked from this one, at most `jobs`
// at a time, and collects what each sends back. Every worker starts from this process as it
// is when Run is called, so a job sees the same start as a fresh run of the executable would.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct WorkerPool {
  // Runs in a worker: the result of one level, as text (one JSON object).
  using Job = std::function<std::string(int level)>;
  // In this process, as workers start and end.
  using OnStart = std::function<void(const std::vector<int>& playing)>;
  // `text` is what the job returned, or "" when the worker died before it answered (the
  // reason in `death`, e.g. "killed by signal 11").
  using OnDone = std::function<void(int level, const std::string& text, const std::string& death)>;
  using OnIdle = std::function<void()>;  // about twice a second while workers run

  // Plays `levels` in order of the list, `jobs` workers at a time. A worker that has not
  // answered after `timeoutSeconds` of wall time (0: no limit) is killed with everything it
  // forked, and its level is done with the death "timed out after N s".
  static void Run(const std::vector<int>& levels, int jobs, const Job& job, const OnStart& started,
                  const OnDone& done, const OnIdle& idle, double timeoutSeconds = 0);
};
