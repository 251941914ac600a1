// Fill benchmark: what a frame asks of the target, from the drawing's own counts
// (RenderSystem::lastFrameFill), at 844x390 with a pixel ratio of 3 (2532x1170), the size a
// phone's browser draws the game at: draw calls, clears of the view, and the pixels they fill in
// screens (one screen is every pixel of the target once), blended with what is below or not.
// Filling pixels is what a frame costs where it is drawn in software (a browser's software WebGL,
// SDL's software renderer); the counts are taken before SDL, so they are the same in every
// renderer, and this draws offscreen with the software one. Screens: the menu and level 1 at rest,
// and level 264 played with the solver's shots, over the 10 s from the first launch (its two tanks
// go off), as the browser build's frame-rate target counts them. Goal: the blast's frames
// fill at most 1.4 screens on average.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <SDL.h>

#include "level_play/canvas_game_manager.h"
#include "platform/core/log.h"
#include "platform/present/render_system.h"
#include "scripted_play/scripted_game.h"
#include "solver/solve.h"
#include "solver/stability.h"

namespace {
constexpr int kWidth = 2532, kHeight = 1170;
constexpr int kBlastLevel = 264;
constexpr double kGoalScreens = 1.4;

struct Tally {
  int frames = 0;
  double screens = 0, blendedScreens = 0, maxScreens = 0, draws = 0, clears = 0;
  void Add(const FrameFill& f) {
    constexpr double kScreen = static_cast<double>(kWidth) * kHeight;
    ++frames;
    screens += f.pixels / kScreen;
    blendedScreens += f.blendedPixels / kScreen;
    maxScreens = std::max(maxScreens, f.pixels / kScreen);
    draws += f.draws;
    clears += f.clears;
  }
  double Mean(double total) const { return frames > 0 ? total / frames : -1; }
  void Print(const char* name) const {
    std::printf(
        "%-22s %4d frames: %.3f screens filled a frame (%.3f blended, at most %.3f), "
        "%.1f draws, %.2f clears of the view\n",
        name, frames, Mean(screens), Mean(blendedScreens), maxScreens, Mean(draws), Mean(clears));
  }
};

// Steps `frames` frames and tallies what each drew.
Tally Count(ScriptedGame& game, int frames) {
  Tally t;
  for (int i = 0; i < frames; ++i) {
    game.Step();
    t.Add(RenderSystem::lastFrameFill());
  }
  return t;
}

// The screen at rest: a few seconds in, then two seconds counted.
Tally AtRest(ScriptedGame& game, int level) {
  game.Start({.level = level, .seed = 1, .width = kWidth, .height = kHeight});
  game.StepSeconds(5);
  return Count(game, 120);
}

// Level 264's best attempt, counted from the frame its first shot launches.
Tally Blast(ScriptedGame& game, const Solution& solution) {
  game.Start(
      {.level = kBlastLevel, .seed = 1, .dt = kSolverDt, .width = kWidth, .height = kHeight});
  const Script attempt = AttemptScript(kBlastLevel, 1, solution);
  for (const ScriptEvent& e : attempt.events) game.Append(e);
  const int spawn = CanvasGameManager::gm ? CanvasGameManager::gm->spawn : 0;
  for (int i = 0; i < 3000 && CanvasGameManager::gm && CanvasGameManager::gm->spawn == spawn; ++i)
    game.Step();
  return Count(game, static_cast<int>(10 / kSolverDt));
}
}  // namespace

int main() {
  SetMinimumLogLevel(LogLevel::kError);
  const std::string data = (std::filesystem::temp_directory_path() /
                            ("resortera_fill_bench_" + std::to_string(getpid())))
                               .string();
  if (!ScriptedGame::Prepare("", data)) return 1;
  // The shots are found before anything is drawn: the search plays on forks of the game.
  const Solution solution = SolveLevel(kBlastLevel, SearchSettings{});
  if (solution.shots.empty()) {
    std::printf("the solver found no shot on level %d\ngoal blast_fill_screens -1 %.1f short\n",
                kBlastLevel, kGoalScreens);
    return 1;
  }
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (renderer == nullptr) {
    std::printf("no software renderer: %s\ngoal blast_fill_screens -1 %.1f short\n", SDL_GetError(),
                kGoalScreens);
    return 1;
  }
  RenderSystem::Attach(renderer);
  ScriptedGame game;
  AtRest(game, 0).Print("menu");
  AtRest(game, 1).Print("level 1");
  const Tally blast = Blast(game, solution);
  blast.Print("level 264, blast");
  game.Stop();
  RenderSystem::Attach(nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  const double mean = blast.Mean(blast.screens);
  std::printf("goal blast_fill_screens %.3f %.1f %s\n", mean, kGoalScreens,
              mean >= 0 && mean <= kGoalScreens ? "ok" : "short");
  return 0;
}
