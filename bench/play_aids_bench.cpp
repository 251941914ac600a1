// Play-aids benchmark: heap allocations per frame of level 1 while the first-shot hint taps and
// drags, the allocations the last-shot trace adds to a flight (the same shot with and without
// the trace, after a first attempt has warmed the process up), and those of the frames while
// power-up 4's bomb falls (after the press, before the blast) and power-up 5's quake shakes,
// all played through ScriptedGame; and the cost of an idle frame with the hint on against the
// same frame once the hint is over. Goals: no allocation.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/alloc_counter.h"
#include "level_play/canvas_game_manager.h"
#include "level_play/first_shot_hint.h"
#include "level_play/power_up_effects.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "scripted_play/scripted_game.h"
#include "services/ads.h"
#include "services/preference_keys.h"

namespace {
constexpr int kFrames = 240;

struct Count {
  long long allocations = 0;
  int frames = 0;
};

// Runs frames while `keep` holds (at most kFrames), counting heap allocations.
template <class Keep>
Count Measure(ScriptedGame& game, Keep keep) {
  Count c;
  while (c.frames < kFrames && keep()) {
    const long long before = alloc_counter::Count();
    game.Step();
    c.allocations += alloc_counter::Count() - before;
    ++c.frames;
  }
  return c;
}

FirstShotHint::Step HintStep() {
  GameObject* hand = GameObject::Find("Mano pista");
  return hand ? hand->GetComponent<FirstShotHint>()->step() : FirstShotHint::Step::kNone;
}

void Goal(const char* name, const Count& c) {
  const double perFrame = c.frames ? static_cast<double>(c.allocations) / c.frames : -1;
  std::printf("%s: %lld allocations in %d frames\n", name, c.allocations, c.frames);
  if (!alloc_counter::kActive || c.frames == 0)
    std::printf("goal %s -1 0 short\n", name);
  else
    std::printf("goal %s %.3f 0 %s\n", name, perFrame, c.allocations == 0 ? "ok" : "short");
}

// Seconds per frame of an idle level 1 for 600 frames (the hint on, or over).
double IdleFrameSeconds(ScriptedGame& game, bool hintOver) {
  PlayerPrefs::DeleteAll();
  if (hintOver) PlayerPrefs::SetInt(kFirstShotHintKey, 1);
  game.Start({.level = 1, .seed = 1});
  game.StepSeconds(2);
  const auto start = std::chrono::steady_clock::now();
  game.Step(600);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 600;
}
}  // namespace

int main() {
  SetMinimumLogLevel(LogLevel::kError);
  const std::string data = (std::filesystem::temp_directory_path() /
                            ("resortera_aids_bench_" + std::to_string(getpid())))
                               .string();
  if (!ScriptedGame::Prepare("", data)) return 1;
  PlayerPrefs::DeleteAll();
  ScriptedGame game;

  // The hand taps: level 1 left alone until it shows.
  game.Start({.level = 1, .seed = 1});
  game.StepSeconds(6);
  const Count tap = Measure(game, [] { return HintStep() == FirstShotHint::Step::kTap; });
  // The hand drags: a character loaded and left alone.
  game.StepUntilDone(game.Click("Boton personaje 1"));
  game.StepSeconds(3.5);
  const Count drag = Measure(game, [] { return HintStep() == FirstShotHint::Step::kDrag; });
  // The trace follows the flight: the release frame and the 60 after it, with the trace and
  // with the trace unplugged. The first of the three runs warms up what grows once per process
  // (the renderer list, the first time it holds every mark).
  Count flight[3];
  for (int run = 0; run < 3; ++run) {
    game.Start({.level = 1, .seed = 1});
    if (run == 2) CanvasGameManager::gm->shotTrace = nullptr;
    const int shot = game.Shoot(1, {-2.4f, -0.8f});
    while (!game.Done(shot)) game.Step();
    int frames = 0;
    flight[run] = Measure(game, [&frames] { return frames++ < 60; });
  }
  Count traceAdds{flight[1].allocations - flight[2].allocations, flight[1].frames};

  // Power-ups after a first shot: the bomb's fall, then a quake.
  game.Start({.level = 1, .seed = 1});
  game.StepUntilDone(game.Shoot(1, {2.4f, 0.8f}));
  game.StepSeconds(2.5);
  game.StepUntilDone(game.Click("Boton personaje 2"));
  Ads::cantidad = {0, 0, 0, 1, 1};
  CanvasGameManager::gm->ActivarDesactivarBotones(true);  // the bar reads the new charges
  PowerUpEffects& efectos = *CanvasGameManager::gm->powerUpEffects;
  game.StepUntilDone(game.Click("Habilidad 4"));
  game.Step();
  // The fall lasts 48 frames; the landing frame makes the blast's tweens, as a tank's does.
  int falling = 0;
  const Count fall = Measure(game, [&falling] { return falling++ < 40; });
  game.StepSeconds(2);
  game.StepUntilDone(game.Click("Habilidad 5"));
  game.Step();
  const Count quake = Measure(game, [&efectos] { return efectos.Shaking(); });

  Goal("hint_tap_allocations_per_frame", tap);
  Goal("hint_drag_allocations_per_frame", drag);
  std::printf("flight: %lld allocations with the trace, %lld without\n", flight[1].allocations,
              flight[2].allocations);
  Goal("trace_allocations_per_frame", traceAdds);
  Goal("bomb_fall_allocations_per_frame", fall);
  Goal("quake_allocations_per_frame", quake);

  // Best of three for the timing.
  double waiting = 1, over = 1;
  for (int i = 0; i < 3; ++i) {
    waiting = std::min(waiting, IdleFrameSeconds(game, false));
    over = std::min(over, IdleFrameSeconds(game, true));
  }
  std::printf("idle frame: %.2f us with the hint on (showing from 3 s), %.2f us with it over\n",
              waiting * 1e6, over * 1e6);
  game.Stop();
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  return 0;
}
