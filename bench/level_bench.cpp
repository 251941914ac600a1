// Level benchmark: the game as its headless run sets it up (silent audio, the render system with
// its widget pass, the game's scenes, content and templates), playing the hand-made level with
// two tanks (the starter level 6 of old, now levels/w7/012.json) and a 200-piece fixture level
// made from it, one fixed step per frame.
//
// Phases of the level, after the pools and pieces are built: settling (the structure flies in
// and comes to rest), flight (a heavy ball in
// the air), blast (a tank goes off and the ball crashes in) and idle (everything at rest). The
// fixture level is measured while its 200 pieces settle. For each phase it prints the frame's
// cost and heap allocations (those asked for by Box2D, SDL and the drivers apart); then, when
// valgrind is installed, it runs itself twice under callgrind (once counting whole frames, once
// only Box2D's b2World::Step) and prints each phase's frame cost over the step in instructions.
// Drawing is measured too: the same level with an offscreen software renderer attached, whose
// allocations are counted per frame.
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/alloc_counter.h"
#include "content/content_loader.h"
#include "content/game_content.h"
#include "content/niveles_so.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "pieces/tanque_explosivo.h"
#include "platform/core/application.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/present/render_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/storage/player_prefs.h"
#include "scenes/game_boot.h"
#include "scenes/sandbox.h"
#include "services/preference_keys.h"

extern char** environ;

namespace {
constexpr float kDt = 0.02f;        // one fixed step per frame, so a frame compares with a step
constexpr float kBuiltAt = 1.7f;    // the pools and the level's pieces are made by then
constexpr float kReleaseAt = 4.5f;  // the structure has flown in and come to rest by then
constexpr int kFlightFrames = 20;   // the ball in the air, short of the structure
constexpr int kBlastFrames = 150;   // the tank's blast and the ball's crash
constexpr int kRestFrames = 1250;   // unmeasured: everything comes to rest
constexpr int kIdleFrames = 200;
constexpr int kFixtureFrames = 275;  // the fixture's pieces settling after the fly-in
constexpr const char* kLevelFile = "levels/w7/012.json";
constexpr int kFixturePieces = 200;
constexpr uint64_t kSeed = 12345;

// One measured span of frames.
struct Phase {
  const char* name;
  int frames = 0;
  double seconds = 0;
  long long allocations = 0;         // by the game and the engine
  long long libraryAllocations = 0;  // by Box2D, SDL and the drivers below it
  int allocatingFrames = 0;
  uint64_t objectsMade = 0;  // scene objects created during the phase
};

// Runs frames of the game, counting allocations and time; under callgrind, zeroes the counts
// before and dumps them after under the phase's name.
// Off under callgrind: unwinding the stack of an allocation would count as the frame's cost.
bool g_attribute = true;

void RunPhase(Phase& phase, int frames) {
  phase.frames = frames;
  const uint64_t objectsBefore = World::Get().objectsCreated();
  CALLGRIND_ZERO_STATS;
  const auto start = std::chrono::steady_clock::now();
  alloc_counter::SetAttributing(g_attribute);
  for (int f = 0; f < frames; ++f) {
    const long long before = alloc_counter::Count(), libraryBefore = alloc_counter::LibraryCount();
    Engine::RunFrame(kDt);
    const long long library = alloc_counter::LibraryCount() - libraryBefore;
    const long long made = alloc_counter::Count() - before - library;
    phase.allocations += made;
    phase.libraryAllocations += library;
    phase.allocatingFrames += made > 0 ? 1 : 0;
  }
  alloc_counter::SetAttributing(false);
  phase.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  CALLGRIND_DUMP_STATS_AT(phase.name);
  phase.objectsMade = World::Get().objectsCreated() - objectsBefore;
}

void RunUnmeasured(int frames) {
  for (int f = 0; f < frames; ++f) Engine::RunFrame(kDt);
}

void Open(int level) {
  Engine::Reset();
  Random::InitState(kSeed);
  OpenGameplayLevel(level);
}

// Sets off the first tank in play.
void Blast() {
  ObjectPool* pool = CanvasGameManager::gm ? CanvasGameManager::gm->objectPooling : nullptr;
  if (!pool) return;
  for (GameObject* t : pool->listaTanques)
    if (t->activeInHierarchy()) {
      t->GetComponent<TanqueExplosivo>()->Tanque();
      return;
    }
}

// The level number of a level file: its place in the container's list (0: not listed).
int LevelOf(const std::string& file) {
  std::ifstream in(Assets::Path("data/container.json"));
  const nlohmann::json container = nlohmann::json::parse(in, nullptr, false);
  if (!container.is_object() || !container.contains("niveles")) return 0;
  const nlohmann::json& niveles = container["niveles"];
  for (size_t i = 0; i < niveles.size(); ++i)
    if (niveles[i] == file) return static_cast<int>(i) + 1;
  return 0;
}

int g_level = 0;  // the measured level's number

// The level's phases, in play order.
std::vector<Phase> PlayLevel() {
  std::vector<Phase> phases = {{"settling"}, {"flight"}, {"blast"}, {"idle"}};
  Open(g_level);
  // The ball is made with the scene, released left of the structure and flying into it.
  ScheduleDrop(kReleaseAt, {-8, 2}, {14, 3});
  RunUnmeasured(static_cast<int>(kBuiltAt / kDt + 0.5f));
  RunPhase(phases[0], static_cast<int>((kReleaseAt - kBuiltAt) / kDt + 0.5f));
  RunPhase(phases[1], kFlightFrames);
  Blast();
  RunPhase(phases[2], kBlastFrames);
  RunUnmeasured(kRestFrames);
  RunPhase(phases[3], kIdleFrames);
  return phases;
}

Phase PlayFixture(int fixtureLevel) {
  Phase phase{"fixture"};
  Open(fixtureLevel);
  RunUnmeasured(static_cast<int>(kReleaseAt / kDt + 0.5f));
  RunPhase(phase, kFixtureFrames);
  return phase;
}

// The game's content plus the fixture level: the measured level's enemies, tanks and decorations
// and a grid of stone boxes to its right, 200 pieces in all. Returns the fixture's level number.
int InstallContentWithFixture() {
  LoadResult loaded = LoadContent(Assets::Path("data"), EngineResolver());
  if (!loaded.errors.empty()) {
    for (const std::string& e : loaded.errors) std::fprintf(stderr, "%s\n", e.c_str());
    return 0;
  }
  GameContent& content = *loaded.content;
  auto fixture = std::make_unique<NivelesSo>(*content.container.niveles[g_level - 1]);
  fixture->ultimoNivel = false;
  fixture->posicioneses.clear();
  const size_t others = fixture->posicionesEnemigos.size() + fixture->posicionesTanques.size() +
                        fixture->posicionesObjectos.size();
  constexpr int kColumns = 20;
  constexpr int kStone = 2;  // a 1 x 1 stone box
  for (size_t i = 0; i + others < kFixturePieces; ++i) {
    const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    PosicionesBloques b;
    b.posicionesObjectos = {14.0f + static_cast<float>(col) * 1.05f,
                            -4.4f + static_cast<float>(row) * 1.05f, 0};
    b.sizeObjectos = {1, 1, 1};
    b.tipoDeBloque = kStone;
    fixture->posicioneses.push_back(b);
  }
  content.container.niveles.push_back(fixture.get());
  content.nivelesStore.push_back(std::move(fixture));
  const int number = static_cast<int>(content.container.niveles.size());
  Content::Install(std::move(loaded.content));
  return number;
}

// The headless game's own start-up, with the saves kept in a scratch folder: those of a player
// who has launched before, as everyone reaching the measured level has, so the first-shot hint
// is over (its own cost is measured by play_aids_bench).
bool SetUpLikeTheGame(const std::string& dataDir) {
  SetMinimumLogLevel(LogLevel::kError);
  Application::SetPersistentDataPath(dataDir);
  if (!BootGame({1280, 720, true})) return false;
  PlayerPrefs::SetInt(kFirstShotHintKey, 1);
  return true;
}

// ---- instruction counts under callgrind ----

// Ir totals of the dumps in dir, by the phase name they were dumped under.
std::map<std::string, double> ReadDumps(const std::string& dir) {
  std::map<std::string, double> totals;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path());
    std::string line, name;
    double total = -1;
    while (std::getline(in, line)) {
      const std::string trigger = "desc: Trigger: Client Request: ";
      if (line.rfind(trigger, 0) == 0) name = line.substr(trigger.size());
      if (line.rfind("totals: ", 0) == 0) total = std::atof(line.c_str() + 8);
      if (line.rfind("summary: ", 0) == 0 && total < 0) total = std::atof(line.c_str() + 9);
    }
    if (!name.empty() && total >= 0) totals[name] = total;
  }
  return totals;
}

// Runs this program under callgrind, collecting only inside functions matching `collect`.
// Returns the phase totals ({} when valgrind is missing or fails).
std::map<std::string, double> CountUnderCallgrind(const char* self, const char* collect,
                                                  const std::string& dir) {
  std::filesystem::create_directories(dir);
  const std::string out = "--callgrind-out-file=" + dir + "/cg.out";
  const std::string toggle = std::string("--toggle-collect=") + collect;
  const char* argv[] = {"valgrind",     "--tool=callgrind", "--collect-atstart=no",
                        toggle.c_str(), out.c_str(),        "-q",
                        self,           "--phases-only",    nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "valgrind", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    return {};
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return ReadDumps(dir);
}

// Every phase of both levels, headless.
struct Results {
  std::vector<Phase> level;
  Phase fixture{"fixture"};
};

Results PlayAll(int fixtureLevel) {
  Results r;
  r.level = PlayLevel();
  r.fixture = PlayFixture(fixtureLevel);
  Engine::Reset();
  return r;
}

// The level drawn into an offscreen software surface the window's size, as --screenshot runs
// headless: allocations per frame once the level is at rest and every picture is uploaded.
Phase PlayDrawn() {
  Phase phase{"drawn idle"};
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::width, Screen::height, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (renderer == nullptr) return phase;
  RenderSystem::Attach(renderer);
  Open(g_level);
  RunUnmeasured(static_cast<int>(kReleaseAt / kDt + 0.5f) + kRestFrames);
  RunPhase(phase, kIdleFrames);
  Engine::Reset();
  RenderSystem::Attach(nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return phase;
}

const char* Verdict(bool ok) {
  return ok ? "ok" : "short";
}
}  // namespace

int main(int argc, char** argv) {
  const bool phasesOnly = argc > 1 && std::strcmp(argv[1], "--phases-only") == 0;
  char scratch[] = "/tmp/resortera-level-bench-XXXXXX";
  if (mkdtemp(scratch) == nullptr) return 1;
  const std::string dir = scratch;
  if (!SetUpLikeTheGame(dir + "/data")) return 1;
  g_level = LevelOf(kLevelFile);
  if (g_level == 0) {
    std::fprintf(stderr, "level_bench: %s is not listed in the content\n", kLevelFile);
    return 1;
  }
  const int fixtureLevel = InstallContentWithFixture();
  if (fixtureLevel == 0) return 1;
  if (phasesOnly) {
    g_attribute = false;
    PlayAll(fixtureLevel);
    std::filesystem::remove_all(dir);
    return 0;
  }

  // Timings: best of three; the allocation counts are the same on every run.
  Results best = PlayAll(fixtureLevel);
  for (int run = 0; run < 2; ++run) {
    Results r = PlayAll(fixtureLevel);
    for (size_t i = 0; i < r.level.size(); ++i)
      best.level[i].seconds = std::min(best.level[i].seconds, r.level[i].seconds);
    best.fixture.seconds = std::min(best.fixture.seconds, r.fixture.seconds);
  }
  const Phase drawn = PlayDrawn();

  const std::map<std::string, double> frames =
      CountUnderCallgrind(argv[0], "Engine::RunFrame*", dir + "/frames");
  const std::map<std::string, double> steps =
      CountUnderCallgrind(argv[0], "b2World::Step*", dir + "/steps");
  std::filesystem::remove_all(dir);

  std::vector<const Phase*> all;
  for (const Phase& p : best.level) all.push_back(&p);
  all.push_back(&best.fixture);
  std::printf(
      "level %d (%s) and a %d-piece fixture level, frames of %.2f s (one Box2D step each)\n",
      g_level, kLevelFile, kFixturePieces, kDt);
  std::printf("%-9s %6s %10s %12s %12s %8s %8s %8s %8s\n", "phase", "frames", "us/frame",
              "Ir/frame", "Ir/step", "ratio", "allocs", "library", "objects");
  std::map<std::string, double> ratio;
  long long headlessAllocations = 0;
  uint64_t objectsMade = 0;
  for (const Phase* p : all) {
    objectsMade += p->objectsMade;
    const auto f = frames.find(p->name), s = steps.find(p->name);
    const bool counted = f != frames.end() && s != steps.end() && s->second > 0;
    if (counted) ratio[p->name] = f->second / s->second;
    headlessAllocations += p->allocations;
    std::printf("%-9s %6d %10.1f %12.0f %12.0f %8.3f %8lld %8lld %8llu\n", p->name, p->frames,
                p->seconds * 1e6 / p->frames, counted ? f->second / p->frames : -1.0,
                counted ? s->second / p->frames : -1.0, counted ? ratio[p->name] : -1.0,
                p->allocations, p->libraryAllocations,
                static_cast<unsigned long long>(p->objectsMade));
  }
  std::printf(
      "drawn (offscreen software renderer), idle: %lld allocations by the game and engine in %d "
      "of %d frames; %lld by SDL and the libraries below it\n",
      drawn.allocations, drawn.allocatingFrames, drawn.frames, drawn.libraryAllocations);
  if (frames.empty() || steps.empty())
    std::printf("(no instruction counts: valgrind is not installed or failed)\n");

  auto goal = [&](const char* name, const char* phase, double target) {
    const auto it = ratio.find(phase);
    const double v = it == ratio.end() ? -1 : it->second;
    std::printf("goal %s %.3f %g %s\n", name, v, target, Verdict(v >= 0 && v <= target));
  };
  goal("level_blast_frame_vs_step_instructions", "blast", 1.3);
  goal("level_idle_frame_vs_step_instructions", "idle", 2.0);
  goal("fixture200_frame_vs_step_instructions", "fixture", 1.05);
  const int measuredFrames = [&] {
    int n = 0;
    for (const Phase* p : all) n += p->frames;
    return n;
  }();
  if (alloc_counter::kActive) {
    std::printf("goal level_allocations_per_frame %.3f 0 %s\n",
                static_cast<double>(headlessAllocations) / measuredFrames,
                Verdict(headlessAllocations == 0));
    std::printf("goal level_drawn_allocations_per_frame %.3f 0 %s\n",
                drawn.frames ? static_cast<double>(drawn.allocations) / drawn.frames : -1.0,
                Verdict(drawn.frames > 0 && drawn.allocations == 0));
  } else {
    std::printf("goal level_allocations_per_frame -1 0 short\n");
    std::printf("goal level_drawn_allocations_per_frame -1 0 short\n");
  }
  std::printf("goal level_objects_after_build %llu 0 %s\n",
              static_cast<unsigned long long>(objectsMade), Verdict(objectsMade == 0));
  return 0;
}
