#include "platform/core/child_process.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

void DieWithParent(pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have died between the fork and the line above.
  if (getppid() != parent) _exit(0);
}
