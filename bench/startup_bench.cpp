// Start-up. First the instructions of a whole headless start to its first frame, counted by
// callgrind (needs valgrind): the menu, level 1 and the last level, and the menu again on a
// copy of the content whose level set is twice as large, which must cost the same.
// Then the window start-up: the game from process start to its first presented menu frame,
// side by side with a bare SDL program that opens the same window, makes the same renderer and
// presents one cleared frame. Each runs as a process of its own, several times interleaved,
// with a probe preloaded that notes when its first SDL_RenderPresent returns; the best of each
// is compared. The times to exit are printed too. Needs a display (e.g. xvfb-run -a).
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
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/assets.h"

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

// Runs argv, its output thrown away; true when it exits 0.
bool RunQuietly(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Instructions of one headless run of the game to its first frame and out, as callgrind counts
// them over every thread; -1 when valgrind is missing or the run fails.
double StartInstructions(const std::string& game, const std::vector<std::string>& args,
                         const std::string& scratch) {
  const std::string out = scratch + "/callgrind.out";
  std::filesystem::remove(out);
  std::vector<std::string> command = {
      "valgrind",   "--tool=callgrind", "-q",       "--callgrind-out-file=" + out,
      game,         "--headless",       "--frames", "1",
      "--data-dir", scratch + "/data"};
  command.insert(command.end(), args.begin(), args.end());
  if (!RunQuietly(command)) return -1;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("summary: ", 0) == 0) return std::atof(line.c_str() + 9);
  return -1;
}

// A copy of the assets under `to` whose level list holds every level twice over, the second
// time from copies of the files under levels/again/: the data copied, the media linked. Its
// number of levels, or 0 when it cannot be made.
size_t DoubledLevelSet(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(to, ec);
  fs::copy(from / "data", to / "data", fs::copy_options::recursive, ec);
  for (const char* folder : {"sprites", "sounds", "music", "fonts"})
    fs::create_directory_symlink(from / folder, to / folder, ec);
  std::ifstream in(to / "data/container.json");
  nlohmann::json container = nlohmann::json::parse(in, nullptr, false);
  if (container.is_discarded() || !container["niveles"].is_array()) return 0;
  nlohmann::json& niveles = container["niveles"];
  const size_t shipped = niveles.size();
  for (size_t i = 0; i < shipped; ++i) {
    const std::string file = niveles[i].get<std::string>();
    const std::string again = "levels/again/" + file.substr(file.find('/') + 1);
    fs::create_directories((to / "data" / again).parent_path(), ec);
    fs::copy_file(to / "data" / file, to / "data" / again, ec);
    niveles.push_back(again);
  }
  // Only the last level of the list may be the final one.
  std::ofstream(to / "data/container.json") << container.dump(1);
  std::ifstream lastIn(to / "data" / niveles[shipped - 1].get<std::string>());
  nlohmann::json last = nlohmann::json::parse(lastIn, nullptr, false);
  if (last.is_discarded()) return 0;
  last["ultimoNivel"] = false;
  std::ofstream(to / "data" / niveles[shipped - 1].get<std::string>()) << last.dump(1);
  return niveles.size();
}

const char* Verdict(bool ok) {
  return ok ? "ok" : "short";
}

// The instruction goals: a start costs under 100 M instructions whichever level it opens, and
// the same with twice as many levels.
void InstructionGoals(const std::string& game) {
  char scratch[] = "/tmp/resortera-startup-cg-XXXXXX";
  if (mkdtemp(scratch) == nullptr) return;
  const std::string dir = scratch;
  const std::string levels =
      std::to_string(DoubledLevelSet(Assets::Root(), dir + "/doubled") / 2);  // the shipped count
  const double menu = StartInstructions(game, {}, dir);
  const double first = StartInstructions(game, {"--level", "1"}, dir);
  const double last = StartInstructions(game, {"--level", levels}, dir);
  const double doubled = StartInstructions(game, {"--assets", dir + "/doubled"}, dir);
  std::filesystem::remove_all(dir);
  if (menu < 0 || first < 0 || last < 0 || doubled < 0)
    std::printf("(no instruction counts: valgrind is not installed or a run failed)\n");
  std::printf(
      "instructions of a headless start to its first frame: menu %.1f M, level 1 %.1f M, level "
      "%s %.1f M, menu with %s x 2 levels %.1f M\n",
      menu * 1e-6, first * 1e-6, levels.c_str(), last * 1e-6, levels.c_str(), doubled * 1e-6);
  auto goal = [](const char* name, double value, double target) {
    std::printf("goal %s %.3f %g %s\n", name, value, target,
                Verdict(value >= 0 && value <= target));
  };
  goal("startup_menu_instructions_millions", menu < 0 ? -1 : menu * 1e-6, 100);
  goal("startup_level1_instructions_millions", first < 0 ? -1 : first * 1e-6, 100);
  goal("startup_last_level_instructions_millions", last < 0 ? -1 : last * 1e-6, 100);
  goal("startup_doubled_level_set_instructions_ratio",
       menu <= 0 || doubled < 0 ? -1 : doubled / menu, 1.05);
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
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
  const std::string game = (self.parent_path() / "resortera").string();
  InstructionGoals(game);
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    std::printf("no display: run under xvfb-run -a\n");
    std::printf("goal startup_vs_bare_sdl_ratio -1 2 short\n");
    return 0;
  }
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
  std::printf("goal startup_vs_bare_sdl_ratio %.3f 2 %s\n", ratio, Verdict(ratio <= 2));
  return 0;
}
