// SoakPlayer: one attempt at a time, chosen at random among the ways a player goes through a
// level.
#include "endurance/soak_player.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "content/audios_so.h"
#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/ads/local_ad_service.h"
#include "platform/core/time.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "play_shared/hud_layout.h"
#include "scripted_play/scripted_game.h"
#include "services/ads.h"

namespace {
// Drives a running game through one randomly planned attempt at a time, turning taps and shots
// into scripted events and stepping the game until each is done. PlayAttempt carries on from where
// the last attempt ended: it opens a level if the menu is showing, otherwise it plays the level
// already loaded. PlayLevel picks a plan and leaves by a restart, the next level or the exit,
// which sets up the next start. Events all go in through Play, which also records faults along
// with the trail of steps. The random choices share one seeded generator, so adding or reordering
// a draw changes the rest of the session.
constexpr double kFps = 60;
// Pulls that reach the structures from the slingshot, and one that misses back into the ground.
constexpr Vector2 kPulls[] = {{-2.4f, -0.8f}, {-2.4f, -0.6f}, {-2.4f, -1.0f}, {-2.3f, -0.4f},
                              {-2.2f, -1.2f}, {-2.4f, -0.2f}, {2.4f, 0.8f}};
// Counts from 1, as the button names do; arrays are read at kBomb - 1.
constexpr int kBomb = 4;

bool InMenu() {
  return SceneManager::ActiveSceneName() == "Menu";
}
int Price(int tipo) {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  // 1 << 30 stands for a price that cannot be looked up. Any balance below it divides to 0, which
  // makes Bomb give up instead of opening the shop.
  if (!gm || !gm->audiosUIyEfectos) return 1 << 30;
  const auto& costos = gm->audiosUIyEfectos->costosHabilidades;
  return tipo >= 1 && tipo <= static_cast<int>(costos.size()) ? costos[tipo - 1].costo : 1 << 30;
}
}  // namespace

SoakPlayer::SoakPlayer(ScriptedGame& game, uint64_t seed, int levels, SoakReport& report)
    : game_(game), rng_(seed), levels_(levels), report_(report) {}

// --- Small steps ---------------------------------------------------------------------------

bool SoakPlayer::Chance(double p) {
  return std::uniform_real_distribution<double>(0, 1)(rng_) < p;
}

int SoakPlayer::Pick(int n) {
  // Both ends are inclusive, so this gives 0 to n - 1, and n must be at least 1.
  return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng_));
}

void SoakPlayer::Wait(double seconds) {
  game_.StepSeconds(seconds);
}

void SoakPlayer::Note(const std::string& what) {
  trail_ += trail_.empty() ? what : ", " + what;
}

bool SoakPlayer::Play(ScriptEvent event, double seconds) {
  Note(event.kind() == ScriptEventKind::kShoot
           ? "shoot " + std::to_string(event.As<ScriptShoot>().character)
           : event.As<ScriptClick>().target);
  const size_t faults = game_.player().problems().size();
  const int index = game_.Append(std::move(event));
  const bool done = game_.StepUntilDone(index, static_cast<int>(seconds * kFps));
  if (!done)
    report_.problems.push_back("event " + std::to_string(index) + " did not finish in " +
                               std::to_string(static_cast<int>(seconds)) + " s");
  if (!done || game_.player().problems().size() > faults)
    report_.problems.push_back("level " + std::to_string(LevelManager::nivel) +
                               ", the attempt so far: " + trail_);
  return done;
}

bool SoakPlayer::Click(const std::string& path) {
  ScriptEvent e;
  e.payload = ScriptClick{path};
  return Play(std::move(e), 30);
}

bool SoakPlayer::Shoot(int character, Vector2 pull, bool ability) {
  ScriptShoot shoot{character, pull, std::nullopt};
  if (ability) shoot.abilityAfter = 0.4f + 0.1f * static_cast<float>(Pick(6));
  ScriptEvent e;
  e.payload = shoot;
  if (!Play(std::move(e), 40)) return false;
  if (game_.player().lastShot().launched) ++report_.shots;
  return true;
}

bool SoakPlayer::WaitForBar() {
  // Waits up to 480 frames, 8 s at 60 a second, until one frame meets all three conditions: the
  // level's bar exists, time runs at normal speed and the bar is within half a unit of its shown
  // position.
  for (int i = 0; i < 8 * kFps; ++i) {
    const CanvasGameManager* gm = CanvasGameManager::gm;
    if (gm && gm->hudPersonajes && Time::timeScale == 1 &&
        std::fabs(gm->hudPersonajes->anchoredPosition.y - hud_layout::kBarShownY) < 0.5f)
      return true;
    game_.Step();
  }
  report_.problems.push_back("level " + std::to_string(LevelManager::nivel) +
                             ": the character bar never came to rest");
  return false;
}

bool SoakPlayer::Load(int character) {
  if (!WaitForBar() || !Click("Boton personaje " + std::to_string(character))) return false;
  const CanvasGameManager* gm = CanvasGameManager::gm;
  const GameObject* current = gm ? gm->CurrentProjectile() : nullptr;
  return current && current->activeSelf();
}

// --- The menu ------------------------------------------------------------------------------

bool SoakPlayer::OpenFromMenu(int nivel) {
  Wait(0.8);  // the main screen slides in
  // With fewer than 60 coins the video is always tried; otherwise one visit in four tries it.
  if (Ads::coins < 60 || Chance(0.25)) {
    const int32_t before = Ads::coins;
    if (Click("Boton video")) Wait(LocalAdService::kShowSeconds + 0.5);
    // Judged by its effect: the video counts only if the balance rose by exactly the reward.
    if (Ads::coins == before + Ads::kCoinsReward) ++report_.videos;
  }
  // Levels count from 1, hence the shift by one each way. If a world held 10 levels, level 23
  // would be button 3 of world 3.
  const int world = (nivel - 1) / LevelManager::kNivelesPorMundo + 1;
  const int button = (nivel - 1) % LevelManager::kNivelesPorMundo + 1;
  if (!Click("Boton principal") || !Click("Mundo " + std::to_string(world)) ||
      !Click("Nivel " + std::to_string(button)))
    return false;
  game_.Step(2);
  if (InMenu() || LevelManager::nivel != nivel) {
    report_.problems.push_back("level " + std::to_string(nivel) + " did not open from the menu");
    return false;
  }
  return true;
}

// --- A level -------------------------------------------------------------------------------

bool SoakPlayer::PlayAttempt() {
  trail_.clear();
  if (InMenu()) {
    // The next level not played yet, in turn (once all are, every level in turn again).
    for (int k = 0; k < levels_ && opened_.count(nextFromMenu_); ++k)
      nextFromMenu_ = nextFromMenu_ % levels_ + 1;
    const int nivel = nextFromMenu_;
    nextFromMenu_ = nextFromMenu_ % levels_ + 1;
    if (!OpenFromMenu(nivel)) return false;
  }
  return PlayLevel();
}

bool SoakPlayer::PlayLevel() {
  opened_.insert(LevelManager::nivel);
  report_.levelsPlayed = static_cast<int>(opened_.size());
  if (!WaitForBar()) return false;
  // Out of 100: 30 for bombs, 15 for an early restart, 10 for an early exit and 45 for playing
  // every character.
  const int plan = Pick(100);
  int next = 1;  // the next character button to shoot
  if (plan < 30) {
    // Bombs finish what a first shot began.
    if (!Shoot(next++, kPulls[Pick(std::size(kPulls))], Chance(0.5))) return false;
    Wait(2.4);
    if (game_.Status().won) return FinishWin();
    if (!Load(next)) return false;
    Bomb();
    if (game_.Status().won) return FinishWin();
  } else if (plan < 45) {
    // A shot or two, then the player starts over.
    for (int n = 1 + Pick(2); n > 0; --n)
      if (!Shoot(next++, kPulls[Pick(std::size(kPulls))], Chance(0.5))) return false;
    Wait(1.0);
    return LeaveByPause(End::kRestart);
  } else if (plan < 55) {
    if (!Shoot(next++, kPulls[Pick(std::size(kPulls))], Chance(0.5))) return false;
    Wait(0.5);
    return LeaveByPause(End::kExit);
  }
  // Starts at 1 for a full play, or at 2 when the bombs did not win and the attempt goes on with
  // the remaining characters.
  for (; next <= 4; ++next) {
    // Not the last character: loading it slides the bar away and takes its button, which the
    // shot would look for.
    if (next < 4 && Chance(0.15)) {
      if (!Load(next)) return false;
      if (Chance(0.5)) Shop(1 + Pick(5), 1);
      if (Chance(0.6)) {
        Click("Habilidad " + std::to_string(1 + Pick(5)));
        ++report_.powerUps;
      }
    }
    if (!Shoot(next, kPulls[Pick(std::size(kPulls))], Chance(0.5))) return false;
    if (Chance(0.15)) {
      Click("Boton pausa");
      ++report_.pauses;
      Wait(0.5);
      Click("Seguir");
    }
    Wait(3);
    if (game_.Status().won) return FinishWin();
  }
  // Every character has flown: the level is won or lost within 8 s of the last launch.
  for (int i = 0; i < 10 * kFps && !game_.Status().won && !game_.Status().lost; ++i) game_.Step();
  if (game_.Status().won) return FinishWin();
  if (game_.Status().lost) return FinishLoss();
  report_.problems.push_back("level " + std::to_string(LevelManager::nivel) +
                             ": neither won nor lost 10 s after the last launch");
  // Restarting gives the next attempt a fresh level instead of this undecided one.
  return LeaveByPause(End::kRestart);
}

void SoakPlayer::Shop(int tipo, int count) {
  if (!Click("Boton tienda")) return;
  for (int k = 0; k < count; ++k) {
    const int32_t before = Ads::coins;
    Click("Comprar " + std::to_string(tipo));
    // A click alone does not show that a charge was bought; a lower balance does.
    if (Ads::coins < before) ++report_.purchases;
  }
  Click("Tienda/Cerrar");
}

void SoakPlayer::Bomb() {
  // At most 8 bombs, so a level they cannot clear goes back to ordinary shots.
  for (int i = 0; i < 8 && game_.Status().enemiesLeft > 0 && !game_.Status().won; ++i) {
    if (Ads::cantidad[kBomb - 1] == 0) {
      // Whole charges the balance can pay for: 50 coins at a price of 20 give 2, and no more than
      // 3 are bought at once.
      const int afford = Ads::coins / Price(kBomb);
      if (afford == 0) return;
      Shop(kBomb, std::min(3, afford));
    }
    Click("Habilidad " + std::to_string(kBomb));
    ++report_.powerUps;
    Wait(1.2);
  }
  Wait(1.0);
}

bool SoakPlayer::FinishWin() {
  ++report_.wins;
  Wait(1.3);  // the continue button comes in 1 s after the win
  if (!Click("Boton continuar")) return false;
  Wait(2.6);  // the result screen's buttons answer 1.3 s after it opens
  // One roll decides everything: below 70 is the next level, 70 to 84 a restart, 85 and up the
  // exit. The last level has no next one, so there 0 to 84 all restart.
  const int roll = Pick(100);
  if (LevelManager::nivel < levels_ && roll < 70) {
    ++report_.nextLevels;
    if (!Click("Boton siguiente nivel")) return false;
    Wait(1.6);
    return true;
  }
  return Leave(roll < 85 ? End::kRestart : End::kExit, "Boton reiniciar", "Boton salir");
}

bool SoakPlayer::FinishLoss() {
  ++report_.losses;
  Wait(1.2);  // restart and exit answer 0.8 s after the lose panel is decided
  return Leave(Chance(0.65) ? End::kRestart : End::kExit, "Boton reiniciar", "Boton salir");
}

// The way out of an attempt that is still undecided, so it adds a pause but neither a win nor a
// loss.
bool SoakPlayer::LeaveByPause(End end) {
  if (!Click("Boton pausa")) return false;
  ++report_.pauses;
  Wait(0.3);
  return Leave(end, "Pausa/Reiniciar", "Pausa/Salir");
}

bool SoakPlayer::Leave(End end, const char* restart, const char* exit) {
  if (end == End::kRestart) {
    ++report_.restarts;
    // The game stays in the level, so the next PlayAttempt skips the menu and waits for the
    // character bar instead.
    return Click(restart);
  }
  ++report_.exits;
  if (!Click(exit)) return false;
  game_.Step(2);  // the menu scene loads at the end of the frame
  return true;
}
