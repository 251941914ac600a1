// Forked helper processes of the solver die with the process that made them, so a worker
// killed for taking too long, or a validation stopped with Ctrl-C, leaves nothing running.
#pragma once

#include <sys/types.h>

// Call first thing in a child forked by `parent`: the kernel kills this process when its
// parent dies (and if the parent is already gone, it exits now).
void DieWithParent(pid_t parent);
