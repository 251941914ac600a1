// Window start-up: the game from process start to its first presented menu frame (and out
// again), side by side with a bare SDL program that opens the same window, makes the same
// renderer and presents one cleared frame. Each runs as a process of its own, several times
// interleaved; the best of each is compared. Needs a display (e.g. xvfb-run -a).
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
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

// Seconds from spawning the command to its exit; negative when it fails.
double Time(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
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
  double bestGame = 1e9, bestBare = 1e9;
  for (int i = 0; i < kRuns; ++i) {
    const double b = Time(bareCommand), g = Time(gameCommand);
    if (b < 0 || g < 0) {
      std::printf("a run failed (bare %.3f s, game %.3f s)\n", b, g);
      std::printf("goal startup_vs_bare_sdl_ratio -1 2 short\n");
      std::filesystem::remove_all(scratch);
      return 0;
    }
    bestBare = std::min(bestBare, b);
    bestGame = std::min(bestGame, g);
  }
  std::filesystem::remove_all(scratch);
  const double ratio = bestGame / bestBare;
  std::printf("bare SDL program: %.1f ms; game to its first menu frame: %.1f ms (best of %d)\n",
              bestBare * 1e3, bestGame * 1e3, kRuns);
  std::printf("goal startup_vs_bare_sdl_ratio %.3f 2 %s\n", ratio, ratio <= 2 ? "ok" : "short");
  return 0;
}
