// Window start-up: the game from process start to its first presented menu frame, side by side
// with a bare SDL program that opens the same window, makes the same renderer and presents one
// cleared frame. Each runs as a process of its own, several times interleaved, with a probe
// preloaded that notes when its first SDL_RenderPresent returns; the best of each is compared.
// The times to exit are printed too. Needs a display (e.g. xvfb-run -a).
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {
constexpr int kRuns = 7;
constexpr int kWidth = 1280, kHeight = 720;

// The bare program: what any SDL game pays before its first frame.
int Bare() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("Resortera", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth, kHeight, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) return 1;
  // The game's choice: accelerated with vertical sync, else software.
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) return 1;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// One timed run: seconds from spawning the command to its first presented frame and to its exit.
struct Run {
  double toPresent = -1;  // negative: no frame was presented, or the run failed
  double toExit = -1;
};

// Runs the command with the first-present probe preloaded.
Run Time(const std::vector<std::string>& command, const std::string& probe,
         const std::string& mark) {
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env = {"LD_PRELOAD=" + probe, "RESORTERA_FIRST_PRESENT_FILE=" + mark};
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::filesystem::remove(mark);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const long long start = MonotonicNanoseconds();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  Run run;
  if (spawned != 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  const long long end = MonotonicNanoseconds();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
  run.toExit = static_cast<double>(end - start) * 1e-9;
  long long presented = 0;
  if (std::FILE* f = std::fopen(mark.c_str(), "r")) {
    if (std::fscanf(f, "%lld", &presented) != 1) presented = 0;
    std::fclose(f);
  }
  if (presented > start && presented <= end)
    run.toPresent = static_cast<double>(presented - start) * 1e-9;
  return run;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) return Bare();
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    std::printf("no display: run under xvfb-run -a\n");
    std::printf("goal startup_vs_bare_sdl_ratio -1 2 short\n");
    return 0;
  }
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
  const std::string game = (self.parent_path() / "resortera").string();
  char scratch[] = "/tmp/resortera-startup-XXXXXX";
  if (mkdtemp(scratch) == nullptr) return 1;
  const std::vector<std::string> gameCommand = {
      game,
      "--frames",
      "1",
      "--data-dir",
      scratch,
      "--window",
      std::to_string(kWidth) + "x" + std::to_string(kHeight)};
  const std::vector<std::string> bareCommand = {self.string(), "--bare"};
  const std::string probe = (self.parent_path() / "first_present_probe.so").string();
  const std::string mark = std::string(scratch) + "/first-present";
  if (!std::filesystem::exists(probe)) {
    std::printf("%s is missing: build the first_present_probe target\n", probe.c_str());
    std::printf("goal startup_vs_bare_sdl_ratio -1 2 short\n");
    return 0;
  }
  Run bestGame, bestBare;
  bestGame.toPresent = bestGame.toExit = bestBare.toPresent = bestBare.toExit = 1e9;
  for (int i = 0; i < kRuns; ++i) {
    const Run b = Time(bareCommand, probe, mark), g = Time(gameCommand, probe, mark);
    if (b.toPresent < 0 || g.toPresent < 0) {
      std::printf("a run failed (bare %.3f s, game %.3f s to the first frame)\n", b.toPresent,
                  g.toPresent);
      std::printf("goal startup_vs_bare_sdl_ratio -1 2 short\n");
      std::filesystem::remove_all(scratch);
      return 0;
    }
    bestBare.toPresent = std::min(bestBare.toPresent, b.toPresent);
    bestBare.toExit = std::min(bestBare.toExit, b.toExit);
    bestGame.toPresent = std::min(bestGame.toPresent, g.toPresent);
    bestGame.toExit = std::min(bestGame.toExit, g.toExit);
  }
  std::filesystem::remove_all(scratch);
  const double ratio = bestGame.toPresent / bestBare.toPresent;
  std::printf(
      "to the first presented frame: bare SDL program %.1f ms, game's menu %.1f ms; to exit: "
      "%.1f ms and %.1f ms (best of %d)\n",
      bestBare.toPresent * 1e3, bestGame.toPresent * 1e3, bestBare.toExit * 1e3,
      bestGame.toExit * 1e3, kRuns);
  std::printf("goal startup_vs_bare_sdl_ratio %.3f 2 %s\n", ratio, ratio <= 2 ? "ok" : "short");
  return 0;
}
