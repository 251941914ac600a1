// The solver's command lines.
#include "solver/commands.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/storage/replace_file.h"
#include "platform/storage/write_access.h"
#include "scripted_play/scripted_game.h"
#include "solver/progress.h"
#include "solver/solve.h"
#include "solver/validate.h"

namespace {

// Options both commands take.
struct Common {
  SearchSettings search;
  std::string assets;
};

// Returns the exit code for a bad command line, so callers can write `return Usage(...)`.
int Usage(const std::string& error) {
  std::fprintf(stderr, "resortera: %s\n%s", error.c_str(), SolverUsageText());
  return 2;
}

// Reads one option shared by both commands at argv[i]; false when argv[i] is not one of
// them. On a bad value sets `error`.
bool ParseCommon(int argc, char** argv, int& i, Common& c, std::string& error) {
  const char* a = argv[i];
  const bool known =
      !std::strcmp(a, "--budget") || !std::strcmp(a, "--seed") || !std::strcmp(a, "--assets");
  if (!known) return false;
  // Still returns true, because the option was recognised; the caller must look at `error` to
  // learn that it failed.
  if (i + 1 >= argc) {
    error = std::string(a) + " needs a value";
    return true;
  }
  // Moves the caller's index onto the value, so that the caller's own loop step then goes past it.
  const char* v = argv[++i];
  long n = 0;
  if (!std::strcmp(a, "--budget")) {
    if (!ParsePositiveNumber(v, c.search.budget)) error = "--budget takes seconds of play above 0";
  } else if (!std::strcmp(a, "--seed")) {
    // The upper limit is the largest signed 32-bit value; the parsed number goes through `n` so
    // that the seed keeps its old value when parsing fails.
    if (ParseWholeNumber(v, 0, 2147483647L, n))
      c.search.seed = static_cast<uint64_t>(n);
    else
      error = "--seed takes a whole number >= 0";
  } else {
    c.assets = v;
  }
  return true;
}

// The game, headless and quiet, on the chosen content. Also the start every level's run
// forks from, so nothing may run between this and the solving.
bool PrepareGame(const Common& c) {
  SetMinimumLogLevel(LogLevel::kWarning);
  // Its wins are the search's, not the player's: nothing reaches the data folder.
  KeepProgressInMemory("the solver plays on fresh progress and saves nothing");
  return ScriptedGame::Prepare(c.assets);
}

int LevelCount() {
  const GameContent* content = Content::Get();
  // Without content the count is 0, which makes any --level number too high.
  return content ? static_cast<int>(content->container.niveles.size()) : 0;
}

// Gives "1 shot", "2 shots" and "0 shots"; fits only words whose plural just adds an s.
std::string Plural(int n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

void PrintSolution(const Solution& s) {
  const LevelResult& r = s.result;
  std::printf("level %d (%s): %s (fastest piece %.3f units/s at 6 s)\n", r.level, r.file.c_str(),
              r.stable ? "stands until the first shot" : "UNSTABLE", r.maxSpeed);
  if (r.won)
    std::printf("best attempt: won with %s, %d points, %s\n", Plural(r.shotsToWin, "shot").c_str(),
                r.bestScore, Plural(r.stars, "star").c_str());
  else
    std::printf("best attempt: no win, %s, %d points\n",
                Plural(static_cast<int>(s.shots.size()), "shot").c_str(), s.score);
  for (size_t i = 0; i < s.shots.size(); ++i) {
    const PlannedShot& shot = s.shots[i];
    std::printf("  shot %zu at frame %d: character %d, pull (%.3f, %.3f)", i + 1, shot.frame,
                shot.character, shot.pull.x, shot.pull.y);
    if (shot.abilityAfter) std::printf(", ability %.2f s after the release", *shot.abilityAfter);
    std::printf("\n");
  }
  std::printf("searched %s (%.0f s of play) in %.2f s; %d of %d random first shots won\n",
              Plural(r.shotsTried, "shot").c_str(), r.simulatedSeconds, r.wallSeconds, r.randomWins,
              r.randomShots);
  if (r.won)
    std::printf("first shot %s: +1 deg %s, -1 deg %s, 97%% pull %s\n",
                r.FairFirstShot() ? "fair" : "NOT fair", r.turnUpKept ? "wins" : "fails",
                r.turnDownKept ? "wins" : "fails", r.shortPullKept ? "wins" : "fails");
  std::printf("enemies off screen while aiming: %d at 16:9, %d at 16:10\n", r.offScreenWide,
              r.offScreenNarrow);
  std::printf("pieces under the HUD in the opening view at 16:9: %d%s%s\n", r.hudCovered,
              r.hudFirst.empty() ? "" : ", the first ", r.hudFirst.c_str());
  std::printf("hash %016llx after frame %d\n", static_cast<unsigned long long>(r.hash),
              s.ending.frames);
  if (!r.passed) std::printf("FAILED: %s\n", r.failure.c_str());
}

// The steady clock never jumps when the system time is changed, but its start is arbitrary, so
// only differences between two calls mean anything.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

const char* SolverUsageText() {
  // The defaults here are plain text: the 300 s timeout and the report name repeat the initial
  // values in RunValidateCommand and have to be changed together with them. The text ends in a
  // newline because Usage adds none.
  return "usage: resortera solve --level N [--budget SECONDS] [--seed S] [--out FILE]\n"
         "                       [--assets DIR]\n"
         "       resortera validate [--levels A-B] [--jobs N] [--report FILE]\n"
         "                       [--timeout SECONDS] [--budget SECONDS] [--seed S]\n"
         "                       [--assets DIR]\n"
         "\n"
         "  solve plays level N headless until a win with three stars or the budget: it\n"
         "  checks the level stands by itself, searches shots with the level's characters in\n"
         "  bar order (no power-ups) and prints the best attempt. --out writes it as a\n"
         "  recording: resortera --headless --replay FILE --hash plays it again to the same\n"
         "  hash, and resortera --replay FILE shows it in a window.\n"
         "  validate solves many levels (default all) in N worker processes (default: one\n"
         "  per core), writes the JSON report (default validation-report.json) and a\n"
         "  summary per world; it exits 1 if any level fails. A level still playing after\n"
         "  --timeout seconds of wall time (default 300) fails as timed out.\n"
         "\n"
         "  --budget SECONDS      game time a level's search may play, over all the shots it\n"
         "                        tries (default 2400; a core plays 500 to 1000 s a second)\n"
         "  --seed S              seed of the run and of the search (default 1)\n";
}

int RunSolveCommand(int argc, char** argv) {
  Common c;
  // 0 stands for "not given": the parser below accepts levels from 1, so the check after the loop
  // can tell the two apart.
  long level = 0;
  std::string out, error;
  for (int i = 1; i < argc; ++i) {
    // Shared options are tried first. A true result covers bad values too, hence the test of
    // `error` before going on.
    if (ParseCommon(argc, argv, i, c, error)) {
      if (!error.empty()) return Usage(error);
      continue;
    }
    // The test for a following argument is part of the condition, so a trailing --level drops to
    // the last branch and is reported there as a missing value.
    if (!std::strcmp(argv[i], "--level") && i + 1 < argc) {
      if (!ParseWholeNumber(argv[++i], 1, 100000, level))
        return Usage("--level takes a level number from 1");
    } else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      out = argv[++i];
    } else if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::fputs(SolverUsageText(), stdout);
      return 0;
    } else {
      return Usage(std::string("solve: unknown option or missing value: ") + argv[i]);
    }
  }
  if (level == 0) return Usage("solve needs --level N");
  if (!PrepareGame(c)) return 1;
  // This check has to wait for PrepareGame, because the number of levels is known only once the
  // content is loaded.
  if (level > LevelCount())
    return Usage("--level " + std::to_string(level) + ": the content has " +
                 std::to_string(LevelCount()) + " levels");
  const Solution s = SolveLevel(static_cast<int>(level), c.search);
  PrintSolution(s);
  // An attempt without shots writes no file, even when --out was given; the exit code then still
  // comes from the result.
  if (!out.empty() && !s.shots.empty()) {
    // A recording that could not be written gives exit code 1 even if the level passed.
    if (!WriteScriptFile(out, AttemptScript(static_cast<int>(level), c.search.seed, s))) return 1;
    // The second command spells out the level, seed, time step and frame count that go with the
    // script.
    std::printf(
        "attempt written to %s; replay it with\n"
        "  resortera --headless --replay %s --hash   (or without --headless to watch)\n"
        "  resortera --headless --script %s --level %ld --seed %llu --dt 0.02 --frames %d "
        "--hash\n",
        out.c_str(), out.c_str(), out.c_str(), level,
        static_cast<unsigned long long>(c.search.seed), s.ending.frames);
  }
  return s.result.passed ? 0 : 1;
}

int RunValidateCommand(int argc, char** argv) {
  Common c;
  long first = 1, last = -1, jobs = sysconf(_SC_NPROCESSORS_ONLN), timeout = 300;
  std::string report = "validation-report.json", error;
  for (int i = 1; i < argc; ++i) {
    if (ParseCommon(argc, argv, i, c, error)) {
      if (!error.empty()) return Usage(error);
      continue;
    }
    if (!std::strcmp(argv[i], "--levels") && i + 1 < argc) {
      const std::string v = argv[++i];
      const size_t dash = v.find('-');
      const std::string a = v.substr(0, dash),
                        b = dash == std::string::npos ? a : v.substr(dash + 1);
      if (!ParseWholeNumber(a.c_str(), 1, 100000, first) ||
          !ParseWholeNumber(b.c_str(), 1, 100000, last) || last < first)
        return Usage("--levels takes A-B (or N), level numbers from 1, A <= B");
    } else if (!std::strcmp(argv[i], "--jobs") && i + 1 < argc) {
      if (!ParseWholeNumber(argv[++i], 1, 256, jobs)) return Usage("--jobs takes 1 to 256");
    } else if (!std::strcmp(argv[i], "--report") && i + 1 < argc) {
      report = argv[++i];
    } else if (!std::strcmp(argv[i], "--timeout") && i + 1 < argc) {
      if (!ParseWholeNumber(argv[++i], 1, 86400, timeout))
        return Usage("--timeout takes whole seconds from 1 to 86400");
    } else if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::fputs(SolverUsageText(), stdout);
      return 0;
    } else {
      return Usage(std::string("validate: unknown option or missing value: ") + argv[i]);
    }
  }
  if (jobs < 1) jobs = 1;
  if (!PrepareGame(c)) return 1;
  const int count = LevelCount();
  if (last < 0) last = count;
  if (last > count)
    return Usage("--levels " + std::to_string(first) + "-" + std::to_string(last) +
                 ": the content has " + std::to_string(count) + " levels");
  std::vector<int> levels;
  for (long l = first; l <= last; ++l) levels.push_back(static_cast<int>(l));

  const double start = Now();
  Progress progress(stdout, static_cast<int>(levels.size()), isatty(fileno(stdout)) == 1);
  const std::vector<LevelResult> all = ValidateLevels(levels, static_cast<int>(jobs), c.search,
                                                      &progress, static_cast<double>(timeout));
  const double wall = Now() - start;

  nlohmann::ordered_json levelsJson = nlohmann::ordered_json::array();
  int failed = 0;
  for (const LevelResult& r : all) {
    levelsJson.push_back(ToJson(r));
    if (!r.passed) ++failed;
  }
  nlohmann::ordered_json summary = nlohmann::ordered_json::array();
  for (const WorldSummary& w : Summarize(all)) summary.push_back(ToJson(w));
  nlohmann::ordered_json doc = {
      {"jobs", jobs},        {"seed", c.search.seed}, {"budget", c.search.budget},
      {"wallSeconds", wall}, {"levels", levelsJson},  {"summary", summary}};
  const bool written = ReplaceFile(report, doc.dump(2) + "\n", "validation report");
  std::fputs(SummaryTable(all).c_str(), stdout);
  std::fputs(DesignTable(all).c_str(), stdout);
  std::printf("%d of %d levels passed in %s with %ld worker%s; report %s\n",
              static_cast<int>(all.size()) - failed, static_cast<int>(all.size()),
              Progress::Duration(wall).c_str(), jobs, jobs == 1 ? "" : "s",
              written ? report.c_str() : "NOT written");
  for (const LevelResult& r : all)
    if (!r.passed) std::printf("  level %d failed: %s\n", r.level, r.failure.c_str());
  return failed > 0 || !written ? 1 : 0;
}
