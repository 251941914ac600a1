// The latest progress problem of the run.
#include "platform/storage/progress_problem.h"

namespace {
ProgressProblemReport g_latest;
}  // namespace

void ReportProgressProblem(ProgressProblem problem) {
  g_latest.problem = problem;
  ++g_latest.serial;
}

ProgressProblemReport LatestProgressProblem() {
  return g_latest;
}
