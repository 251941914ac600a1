// `resortera solve` and `resortera validate`: the level solver on the command line.
//
//   resortera solve --level N [--budget SECONDS] [--seed S] [--out FILE] [--assets DIR]
//   resortera validate [--levels A-B] [--jobs N] [--report FILE] [--budget SECONDS] [--seed S]
//                      [--assets DIR]
#pragma once

// Usage lines of both commands (for --help).
const char* SolverUsageText();

// argv[0] is "solve". Prints the best attempt; exit code 0 when the level passes, 1 when it
// fails (unstable, no win), 2 on a bad command line.
int RunSolveCommand(int argc, char** argv);
// argv[0] is "validate". Live progress, the JSON report, the per-world table; exit code 0
// when every level passes, 1 when any fails, 2 on a bad command line.
int RunValidateCommand(int argc, char** argv);
