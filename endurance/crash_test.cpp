// The crash test: child processes of the game, killed at random moments, and the save file
// they leave.
#include "endurance/crash_test.h"
#include "endurance/scratch_dir.h"
#include "platform/core/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "content/audios_so.h"
#include "content/game_content.h"
#include "scripted_play/scripted_game.h"
#include "services/ads.h"
#include "services/save_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// One round of the loop, in unscaled seconds from its start.
constexpr double kRound = 21;
struct Step {
  double at;
  const char* click;
};
constexpr Step kSteps[] =
    {
        {0.8, "Boton video"},  // 5 s of video, +50 coins, saved
        {6.4, "Boton video"},  // and again
        {12.0, "Boton principal"},   {12.4, "Mundo 1"},
        {12.8, "Nivel 1"},            // the character bar is in 2.5 s after the level opens
        {16.5, "Boton personaje 1"},  // the shop opens while a character is loaded
        {17.0, "Boton tienda"},      {17.4, "Comprar 1"},  // each bought charge is saved
        {17.7, "Comprar 2"},         {18.0, "Comprar 3"},
        {18.3, "Comprar 4"},         {18.6, "Comprar 5"},
        {19.2, "Tienda/Cerrar"},     {19.6, "Boton pausa"},
        {20.0, "Pausa/Salir"},
};

constexpr const char* kSavedLine = "progress saved: ";
// How long a run may take to log the saves its kill clock waits for; a run that has not by
// then is killed anyway.
constexpr std::chrono::seconds kLongestWaitForSaves{60};

// What one run of the game printed and how it ended.
struct Run {
  std::string output;
  bool killed = false;
  int exitCode = 0;  // when it ended on its own
};

// The coin counts the game logged as saved, in order; a line cut by the kill is not counted.
std::vector<int64_t> SavedCoins(const std::string& output) {
  std::vector<int64_t> coins;
  size_t at = 0;
  while ((at = output.find(kSavedLine, at)) != std::string::npos) {
    at += std::char_traits<char>::length(kSavedLine);
    const size_t end = output.find('\n', at);
    if (end == std::string::npos) break;
    coins.push_back(std::strtoll(output.c_str() + at, nullptr, 10));
    at = end;
  }
  return coins;
}

// Starts `argv` with its output (standard output and error) on a pipe, reads it until the
// child ends or `killAfter` has passed, and kills it (and its process group) then. With
// `afterSaves` above 0, `killAfter` counts from the moment the child has logged that many saves.
Run StartAndKill(const std::vector<std::string>& argv, std::chrono::milliseconds killAfter,
                 int afterSaves) {
  Run run;
  const ForkedChild child = ForkWithChannel(Channel::kPipe, [&](int out) {
    setpgid(0, 0);  // a group of its own: the kill takes whatever it started too
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    close(out);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    return 127;
  });
  if (!child) {
    // No child to read or kill: a pid of -1 must never reach the kill below.
    run.exitCode = -1;
    run.output = child.Why();
    return run;
  }
  const pid_t pid = child.pid;
  const int fd = child.fd;
  setpgid(pid, pid);  // here too, so the group exists whichever side runs first
  bool clockRuns = afterSaves <= 0;
  auto deadline = Clock::now() + (clockRuns ? killAfter : kLongestWaitForSaves);
  char buffer[4096];
  bool open = true;
  while (open) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      open = false;
    } else {
      run.output.append(buffer, static_cast<size_t>(n));
      if (!clockRuns && SavedCoins(run.output).size() >= static_cast<size_t>(afterSaves)) {
        clockRuns = true;
        deadline = Clock::now() + killAfter;
      }
    }
  }
  // The pipe closes as the child ends; its exit status follows a moment later.
  int status = 0;
  pid_t ended = waitpid(pid, &status, WNOHANG);
  while (ended == 0 && !open && Clock::now() < deadline) {
    usleep(500);
    ended = waitpid(pid, &status, WNOHANG);
  }
  if (ended == 0) {
    if (kill(-pid, SIGKILL) != 0) kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    run.killed = true;
  }
  // What it wrote before it ended (the pipe holds it even after a kill).
  fcntl(fd, F_SETFL, O_NONBLOCK);
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    run.output.append(buffer, static_cast<size_t>(n));
  close(fd);
  if (!run.killed) run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// What a kill may leave beside the save besides the file itself: its backup, which must
// decode too, and at most the temporary files of the one write it cut (the next run removes
// them). A damaged copy kept aside would mean the game once found its own save torn.
std::vector<std::string> LeftBeside(const std::string& save) {
  std::vector<std::string> problems;
  const SaveLoadResult backup = LoadSaveFile(BackupPathOf(save));
  if (backup.status == SaveLoadStatus::kRejected)
    problems.push_back("the backup does not decode: " + backup.error);
  const std::filesystem::path path(save);
  const std::string name = path.filename().string();
  int temporaries = 0;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ignored)) {
    const std::string other = entry.path().filename().string();
    if (other.starts_with(name + ".tmp")) ++temporaries;
    if (other.starts_with(name + ".damaged") || other.starts_with(name + ".bak.damaged"))
      problems.push_back("the game kept a damaged save aside: " + other);
  }
  // A cut write leaves its temporary file and the link that was to become the backup.
  if (temporaries > 2)
    problems.push_back(std::to_string(temporaries) + " temporary files pile up beside the save");
  return problems;
}

}  // namespace

Script CrashLoopScript(int loops) {
  Script script;
  for (int r = 0; r < loops; ++r)
    for (const Step& s : kSteps) {
      ScriptEvent e;
      e.when = ScriptEvent::When::kTime;
      e.t = r * kRound + s.at;
      e.payload = ScriptClick{s.click};
      script.events.push_back(std::move(e));
    }
  return script;
}

CrashTestReport RunCrashTest(const CrashTestOptions& o, std::FILE* progress) {
  CrashTestReport report;
  const auto start = Clock::now();
  auto elapsed = [&start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  const bool ownDir = o.dataDir.empty();
  const std::string dir = ownDir ? NewScratchDir("crash") : o.dataDir;
  std::filesystem::create_directories(dir);

  // The changes of coins a save can record: a video's reward, a charge of each power-up, the
  // coins a won level gives.
  if (!ScriptedGame::Prepare(o.assetsDir, "")) {
    report.failures.push_back("the game's content does not load");
    return report;
  }
  std::set<int64_t> changes = {Ads::kCoinsReward, 1, 3, 6};
  for (const CostosHabilidades& c : Content::Get()->config.costosHabilidades)
    changes.insert(-static_cast<int64_t>(c.costo));

  // As many rounds as the longest run a script may ask for holds: more than any run lives
  // through (a round is a few milliseconds of wall time).
  const std::string script = dir + "/crash_loop.json";
  const int rounds = static_cast<int>((kMaxScriptSeconds - std::end(kSteps)[-1].at) / kRound) + 1;
  if (!WriteScriptFile(script, CrashLoopScript(rounds))) {
    report.failures.push_back("cannot write " + script);
    return report;
  }
  const std::string save = dir + "/12122.yin";
  DatosAGuardar datos = SaveRecordAtStart();
  std::string error;
  if (StoreSaveFile(save, datos, &error) != KeptFileStore::kStored) {
    report.failures.push_back("cannot write the first save file: " + error);
    return report;
  }
  int64_t before = datos.coins;

  std::vector<std::string> argv = {o.binary.empty() ? "/proc/self/exe" : o.binary,
                                   "--headless",
                                   "--data-dir",
                                   dir,
                                   "--script",
                                   script};
  if (!o.assetsDir.empty()) argv.insert(argv.end(), {"--assets", o.assetsDir});
  std::mt19937_64 rng(o.seed);
  std::uniform_int_distribution<int> killAfter(o.killMinMs, o.killMaxMs);

  for (int r = 1; r <= o.runs; ++r) {
    if (o.timeLimitSeconds > 0 && elapsed() > o.timeLimitSeconds) {
      report.timedOut = true;
      break;
    }
    const Run run = StartAndKill(argv, std::chrono::milliseconds(killAfter(rng)), o.killAfterSaves);
    report.runs = r;
    if (run.killed) {
      ++report.killed;
    } else {
      ++report.endedFirst;
      if (run.exitCode != 0)
        report.failures.push_back("run " + std::to_string(r) + ": the game ended with code " +
                                  std::to_string(run.exitCode) + " before the kill");
    }
    const std::vector<int64_t> logged = SavedCoins(run.output);
    report.savesLogged += static_cast<int>(logged.size());
    const SaveLoadResult file = LoadSaveFile(save);
    if (file.status != SaveLoadStatus::kLoaded) {
      report.failures.push_back("run " + std::to_string(r) +
                                ": the save file does not decode: " + file.error);
      break;  // the next run would start from nothing
    }
    const int64_t last = logged.empty() ? before : logged.back();
    const int64_t coins = file.datos.coins;
    if (coins == last) {
      ++(logged.empty() ? report.beforeSave : report.matched);
    } else if (changes.count(coins - last)) {
      ++report.oneAhead;
    } else {
      report.failures.push_back("run " + std::to_string(r) + ": the save file holds " +
                                std::to_string(coins) + " coins, the game last logged " +
                                std::to_string(last));
    }
    for (const std::string& problem : LeftBeside(save))
      report.failures.push_back("run " + std::to_string(r) + ": " + problem);
    before = coins;
    if (progress && r % 100 == 0) {
      std::fprintf(progress, "run %d: %d saves logged so far, %zu failures, %.1f s\n", r,
                   report.savesLogged, report.failures.size(), elapsed());
      std::fflush(progress);
    }
  }
  report.seconds = elapsed();
  if (ownDir) {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  return report;
}
