// The endurance command lines.
#include "endurance/commands.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "endurance/crash_test.h"
#include "endurance/soak.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"

namespace {

// Turns the command line of each endurance test into an options struct, runs the test and reports
// the result as text and an exit code. Both commands hand ReadPairs a lambda that offers every
// name and value to TakeCommon first and then tries the command's own options. A complaint stops
// the reading and goes to stderr with the usage text, giving exit code 2. Common holds references
// into the options, so a value read there lands directly in the struct that the run receives.
int Usage(const std::string& error) {
  std::fprintf(stderr, "resortera: %s\n%s", error.c_str(), EnduranceUsageText());
  return 2;
}

// Reads "--name value" pairs: `take` gets each pair and returns "" when it took it, else the
// complaint. -1 when every pair was taken, 0 after --help (usage printed), else the exit code
// of a bad command line.
int ReadPairs(int argc, char** argv,
              const std::function<std::string(const std::string&, const char*)>& take) {
  // Help is recognised only as the sole argument; elsewhere it is read as an option name like the
  // rest.
  if (argc == 2 && !std::strcmp(argv[1], "--help")) {
    std::fputs(EnduranceUsageText(), stdout);
    return 0;
  }
  // argv[0] is the command's name, so option names sit at odd indexes. With `soak --seed 5
  // --attempts`, argc is 4 and the name at index 3 has nothing at index 4, which gives "--attempts
  // needs a value".
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return Usage(std::string(argv[i]) + " needs a value");
    const std::string complaint = take(argv[i], argv[i + 1]);
    if (!complaint.empty()) return Usage(complaint);
  }
  return -1;
}

// Shared options: the values each command reads the same way.
std::string Whole(const char* v, long min, const std::string& name, long& out) {
  // The upper bound is the largest 32-bit int, which is what lets the callers narrow the long to
  // int without losing anything.
  return ParseWholeNumber(v, min, 2147483647L, out)
             ? ""
             : name + " takes a whole number from " + std::to_string(min);
}

// The options both commands take, where they go.
struct Common {
  // These are references, so a Common must not outlive the options it was built from; both
  // commands keep the two as locals side by side.
  uint64_t& seed;
  double& timeLimitSeconds;
  std::string& dataDir;
  std::string& assetsDir;
};
// True when `a` is one of them (the complaint about its value, if any, in `complaint`).
bool TakeCommon(const Common& c, const std::string& a, const char* v, std::string& complaint) {
  long n = 0;
  if (a == "--seed") {
    complaint = Whole(v, 0, a, n);
    c.seed = static_cast<uint64_t>(n);
  } else if (a == "--time-limit") {
    if (!ParsePositiveNumber(v, c.timeLimitSeconds)) complaint = a + " takes seconds above 0";
  } else if (a == "--data-dir") {
    c.dataDir = v;
  } else if (a == "--assets") {
    c.assetsDir = v;
  } else {
    // False means the name is not a shared one. A shared name with a bad value still returns true,
    // so that the caller passes on that complaint instead of reporting an unknown option.
    return false;
  }
  return true;
}

}  // namespace

const char* EnduranceUsageText() {
  return "usage: resortera soak [--attempts N] [--sample-every K] [--seed S] [--max-growth "
         "PERCENT]\n"
         "                      [--time-limit SECONDS] [--data-dir DIR] [--assets DIR]\n"
         "       resortera crash-test [--runs N] [--seed S] [--kill-ms MIN-MAX]\n"
         "                      [--time-limit SECONDS] [--data-dir DIR] [--assets DIR]\n";
}

int RunSoakCommand(int argc, char** argv) {
  SoakOptions o;
  const Common common{o.seed, o.timeLimitSeconds, o.dataDir, o.assetsDir};
  const int bad = ReadPairs(argc, argv, [&](const std::string& a, const char* v) {
    long n = 0;
    std::string complaint;
    if (TakeCommon(common, a, v, complaint)) return complaint;
    if (a == "--attempts") {
      complaint = Whole(v, 1, a, n);
      o.attempts = static_cast<int>(n);
    } else if (a == "--sample-every") {
      complaint = Whole(v, 1, a, n);
      o.sampleEvery = static_cast<int>(n);
    } else if (a == "--max-growth") {
      if (!ParsePositiveNumber(v, o.maxGrowthPercent))
        complaint = "--max-growth takes a percentage above 0";
    } else {
      complaint = "unknown option " + a;
    }
    return complaint;
  });
  // Zero also ends the command here, since --help has been answered by then; only -1 goes on to
  // the run.
  if (bad >= 0) return bad;
  SetMinimumLogLevel(LogLevel::kWarning);
  const SoakReport r = RunSoak(o, stdout);
  std::printf(
      "%d attempts over %d levels in %.1f s: %d shots, %d wins, %d losses, %d restarts, %d next "
      "levels, %d exits to the menu, %d pauses, %d reward videos, %d charges bought, %d power-ups "
      "pressed\n",
      r.attempts, r.levelsPlayed, r.seconds, r.shots, r.wins, r.losses, r.restarts, r.nextLevels,
      r.exits, r.pauses, r.videos, r.purchases, r.powerUps);
  // Growth needs a first and a last sample. A session of 1000 attempts sampled every 600 has only
  // one, so no memory line is printed and the growth stays 0.
  if (r.samples.size() >= 2)
    std::printf(
        "resident memory: %lld KiB at attempt %d, %lld KiB at attempt %d: %+.2f %% (limit %.1f "
        "%%)\n",
        r.samples.front().residentKib, r.samples.front().attempt, r.samples.back().residentKib,
        r.samples.back().attempt, r.growthPercent, o.maxGrowthPercent);
  if (r.timedOut) std::printf("stopped at the time limit (%.0f s)\n", o.timeLimitSeconds);
  for (const std::string& p : r.problems) std::printf("problem: %s\n", p.c_str());
  const bool passed = r.Passed(o.maxGrowthPercent);
  std::printf("soak %s\n", passed ? "passed" : "FAILED");
  return passed ? 0 : 1;
}

int RunCrashTestCommand(int argc, char** argv) {
  CrashTestOptions o;
  const Common common{o.seed, o.timeLimitSeconds, o.dataDir, o.assetsDir};
  const int bad = ReadPairs(argc, argv, [&](const std::string& a, const char* v) {
    long n = 0;
    std::string complaint;
    if (TakeCommon(common, a, v, complaint)) return complaint;
    if (a == "--runs") {
      complaint = Whole(v, 1, a, n);
      o.runs = static_cast<int>(n);
    } else if (a == "--kill-ms") {
      // The first dash splits the range, so 5-400 gives lo 5 and hi 400. The second parse takes lo
      // as its minimum, which refuses 400-5 and keeps the range valid for the uniform distribution
      // that draws the kill moments.
      const std::string range = v;
      const size_t dash = range.find('-');
      long lo = 0, hi = 0;
      if (dash == std::string::npos ||
          !ParseWholeNumber(range.substr(0, dash).c_str(), 1, 600000, lo) ||
          !ParseWholeNumber(range.substr(dash + 1).c_str(), lo, 600000, hi))
        return std::string("--kill-ms takes MIN-MAX milliseconds, 1 <= MIN <= MAX");
      o.killMinMs = static_cast<int>(lo);
      o.killMaxMs = static_cast<int>(hi);
    } else {
      complaint = "unknown option " + a;
    }
    return complaint;
  });
  if (bad >= 0) return bad;
  SetMinimumLogLevel(LogLevel::kWarning);
  const CrashTestReport r = RunCrashTest(o, stdout);
  // A run whose save file does not decode, or whose coins are not explained, is in none of the
  // last three counts. It appears as a failure below, so the three can add up to less than the
  // number of runs.
  std::printf(
      "%d runs in %.1f s: %d killed while playing, %d ended first; %d saves logged. After each "
      "run the save file decoded and held the coins last logged as saved %d times, one change "
      "past them (saved, the line not yet written) %d times, and the coins of the run before "
      "(killed before its first save) %d times\n",
      r.runs, r.seconds, r.killed, r.endedFirst, r.savesLogged, r.matched, r.oneAhead,
      r.beforeSave);
  if (r.timedOut) std::printf("stopped at the time limit (%.0f s)\n", o.timeLimitSeconds);
  for (const std::string& f : r.failures) std::printf("failure: %s\n", f.c_str());
  std::printf("crash test %s\n", r.Passed() ? "passed" : "FAILED");
  // Running out of time fails the test as well, so code 1 can come without a single failure line.
  return r.Passed() ? 0 : 1;
}
