// Child processes of the desktop tools (the solver's workers and saved states, the crash test's
// runs of the game): one fork joined to its parent by one channel, with the failures of making
// either said the same way everywhere, and the waits and exit descriptions they all need.
// Desktop only: the browser has no processes.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

// Call first thing in a child forked by `parent`: the kernel kills this process when its
// parent dies (and if the parent is already gone, it exits now).
void DieWithParent(pid_t parent);

// The parent's side of a forked child.
struct ForkedChild {
  pid_t pid = -1;  // -1: no child (see `failed`)
  int fd = -1;     // the parent's end of the channel
  // Why there is no child: "pipe" or "socket" (the channel could not be made) or "fork",
  // with errno in `error`; nullptr when the child runs.
  const char* failed = nullptr;
  int error = 0;
  explicit operator bool() const { return pid > 0; }
  // "no pipe: Too many open files", for reports; "" when the child runs.
  std::string Why() const;
};

enum class Channel {
  kPipe,    // the child writes, the parent reads
  kSocket,  // both ways (a stream socket pair)
};

// Flushes every buffered output stream (nothing may be written twice), makes the channel and
// forks. The child closes the parent's end, runs `child` with its own end and exits with what
// `child` returns (flushing first) without returning here. The parent gets the child's pid and
// its own end; on a failure every end made is closed again and nothing runs.
ForkedChild ForkWithChannel(Channel channel, const std::function<int(int fd)>& child);

// Waits for child `pid` to end, through interruptions, and returns its wait status (0 when it
// cannot be waited for).
int WaitForChild(pid_t pid);

// "killed by signal 9", "ended with exit code 3" or "ended", for a wait status.
std::string DescribeChildEnd(int status);
