// Child processes: fork with a channel, waits and exit descriptions.
#include "platform/core/child_process.h"

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

void DieWithParent(pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have died between the fork and the line above.
  if (getppid() != parent) _exit(0);
}

std::string ForkedChild::Why() const {
  if (!failed) return "";
  return std::string("no ") + failed + ": " + std::strerror(error);
}

ForkedChild ForkWithChannel(Channel channel, const std::function<int(int fd)>& child) {
  ForkedChild out;
  // [0] is the parent's end, [1] the child's.
  int fds[2];
  const bool made = channel == Channel::kPipe
                        ? pipe(fds) == 0
                        : socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0;
  if (!made) {
    out.failed = channel == Channel::kPipe ? "pipe" : "socket";
    out.error = errno;
    return out;
  }
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    out.failed = "fork";
    out.error = errno;
    close(fds[0]);
    close(fds[1]);
    return out;
  }
  if (pid == 0) {
    close(fds[0]);
    const int code = child(fds[1]);
    std::fflush(nullptr);
    _exit(code);
  }
  close(fds[1]);
  out.pid = pid;
  out.fd = fds[0];
  return out;
}

int WaitForChild(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 0;
  }
  return status;
}

std::string DescribeChildEnd(int status) {
  char text[64];
  if (WIFSIGNALED(status))
    std::snprintf(text, sizeof text, "killed by signal %d", WTERMSIG(status));
  else if (WIFEXITED(status))
    std::snprintf(text, sizeof text, "ended with exit code %d", WEXITSTATUS(status));
  else
    std::snprintf(text, sizeof text, "ended");
  return text;
}
