// `resortera soak` and `resortera crash-test`: the long-play checks on the command line.
//
//   resortera soak [--attempts N] [--sample-every K] [--seed S] [--max-growth PERCENT]
//                  [--time-limit SECONDS] [--data-dir DIR] [--assets DIR]
//   resortera crash-test [--runs N] [--seed S] [--kill-ms MIN-MAX] [--time-limit SECONDS]
//                        [--data-dir DIR] [--assets DIR]
#pragma once

// Usage lines of both commands.
const char* EnduranceUsageText();

// argv[0] is "soak". Prints a line per memory sample and a summary; exit code 0 when the
// session passed (no problem, growth within the limit, in time), 1 when it did not, 2 on a bad
// command line.
int RunSoakCommand(int argc, char** argv);
// argv[0] is "crash-test". Prints a line per 100 runs and the counts; exit code 0 when every
// save file was sound, 1 when one was not, 2 on a bad command line.
int RunCrashTestCommand(int argc, char** argv);
