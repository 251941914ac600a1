// The endurance command lines.
#include "endurance/commands.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "endurance/crash_test.h"
#include "endurance/soak.h"
#include "platform/core/log.h"

namespace {

bool ParseWhole(const char* text, long min, long max, long& out) {
  const char* end = text + std::strlen(text);
  long v = 0;
  const auto [at, ec] = std::from_chars(text, end, v);
  if (ec != std::errc() || at != end || at == text || v < min || v > max) return false;
  out = v;
  return true;
}

bool ParsePositive(const char* text, double& out) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || *end != '\0' || !std::isfinite(v) || v <= 0) return false;
  out = v;
  return true;
}

int Usage(const std::string& error) {
  std::fprintf(stderr, "resortera: %s\n%s", error.c_str(), EnduranceUsageText());
  return 2;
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
  if (argc == 2 && !std::strcmp(argv[1], "--help")) {
    std::fputs(EnduranceUsageText(), stdout);
    return 0;
  }
  SoakOptions o;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (i + 1 >= argc) return Usage(std::string(a) + " needs a value");
    const char* v = argv[++i];
    long n = 0;
    if (!std::strcmp(a, "--attempts")) {
      if (!ParseWhole(v, 1, 1000000, n)) return Usage("--attempts takes a whole number from 1");
      o.attempts = static_cast<int>(n);
    } else if (!std::strcmp(a, "--sample-every")) {
      if (!ParseWhole(v, 1, 1000000, n)) return Usage("--sample-every takes a whole number from 1");
      o.sampleEvery = static_cast<int>(n);
    } else if (!std::strcmp(a, "--seed")) {
      if (!ParseWhole(v, 0, 2147483647L, n)) return Usage("--seed takes a whole number >= 0");
      o.seed = static_cast<uint64_t>(n);
    } else if (!std::strcmp(a, "--max-growth")) {
      if (!ParsePositive(v, o.maxGrowthPercent))
        return Usage("--max-growth takes a percentage above 0");
    } else if (!std::strcmp(a, "--time-limit")) {
      if (!ParsePositive(v, o.timeLimitSeconds)) return Usage("--time-limit takes seconds above 0");
    } else if (!std::strcmp(a, "--data-dir")) {
      o.dataDir = v;
    } else if (!std::strcmp(a, "--assets")) {
      o.assetsDir = v;
    } else {
      return Usage(std::string("unknown option ") + a);
    }
  }
  SetMinimumLogLevel(LogLevel::kWarning);
  const SoakReport r = RunSoak(o, stdout);
  std::printf(
      "%d attempts over %d levels in %.1f s: %d shots, %d wins, %d losses, %d restarts, %d next "
      "levels, %d exits to the menu, %d pauses, %d reward videos, %d charges bought, %d power-ups "
      "pressed\n",
      r.attempts, r.levelsPlayed, r.seconds, r.shots, r.wins, r.losses, r.restarts, r.nextLevels,
      r.exits, r.pauses, r.videos, r.purchases, r.powerUps);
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
  if (argc == 2 && !std::strcmp(argv[1], "--help")) {
    std::fputs(EnduranceUsageText(), stdout);
    return 0;
  }
  CrashTestOptions o;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (i + 1 >= argc) return Usage(std::string(a) + " needs a value");
    const char* v = argv[++i];
    long n = 0;
    if (!std::strcmp(a, "--runs")) {
      if (!ParseWhole(v, 1, 1000000, n)) return Usage("--runs takes a whole number from 1");
      o.runs = static_cast<int>(n);
    } else if (!std::strcmp(a, "--seed")) {
      if (!ParseWhole(v, 0, 2147483647L, n)) return Usage("--seed takes a whole number >= 0");
      o.seed = static_cast<uint64_t>(n);
    } else if (!std::strcmp(a, "--kill-ms")) {
      const std::string range = v;
      const size_t dash = range.find('-');
      long lo = 0, hi = 0;
      if (dash == std::string::npos || !ParseWhole(range.substr(0, dash).c_str(), 1, 600000, lo) ||
          !ParseWhole(range.substr(dash + 1).c_str(), lo, 600000, hi))
        return Usage("--kill-ms takes MIN-MAX milliseconds, 1 <= MIN <= MAX");
      o.killMinMs = static_cast<int>(lo);
      o.killMaxMs = static_cast<int>(hi);
    } else if (!std::strcmp(a, "--time-limit")) {
      if (!ParsePositive(v, o.timeLimitSeconds)) return Usage("--time-limit takes seconds above 0");
    } else if (!std::strcmp(a, "--data-dir")) {
      o.dataDir = v;
    } else if (!std::strcmp(a, "--assets")) {
      o.assetsDir = v;
    } else {
      return Usage(std::string("unknown option ") + a);
    }
  }
  SetMinimumLogLevel(LogLevel::kWarning);
  const CrashTestReport r = RunCrashTest(o, stdout);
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
  return r.Passed() ? 0 : 1;
}
