// LevelGame: one level played through scripted play and read between shots.
#include "solver/level_game.h"

#include <cmath>

#include "content/niveles_so.h"
#include "level_play/canvas_game_manager.h"
#include "platform/core/time.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"
#include "slingshot/ball.h"
#include "solver/hud_cover.h"

namespace {
// A shot gets this long to be tapped, loaded and pulled (seconds of game time): the bar may
// still be sliding back from the previous launch.
constexpr float kShootSeconds = 8;
// The flight is over at rest, or at the latest this long after the release; the loss check
// comes 8 s after the last launch.
constexpr float kFlightSeconds = 9;
// Nothing is judged at rest before the character bar is back (1.65 s after a launch) and, with
// an ability, before its objects have had time to land.
constexpr float kSettleAfterRelease = 2;
constexpr float kSettleAfterAbility = 2;
// At rest: every standing piece and the character slower than these (world units / s).
constexpr float kPiecesAtRest = 0.1f;
constexpr float kCharacterAtRest = 0.5f;
// The win buttons come up 1 s after the win and slide in for 0.5 s.
constexpr float kAfterWin = 2;
// A loaded character's view: the camera eases with a 0.5 s smooth time, all but settled in 3 s.
constexpr float kAimViewSettle = 3;
// An enemy counts as on screen when its centre is this far inside the view's edges.
constexpr float kEnemyOnScreenMargin = 0.5f;

int FramesOf(float seconds) {
  return static_cast<int>(std::lround(seconds / kSolverDt));
}
double SecondsOf(int frames) {
  return frames * static_cast<double>(kSolverDt);
}
}  // namespace

bool LevelGame::Start(int level, uint64_t seed) {
  level_ = level;
  if (!game_.Start({.level = level, .seed = seed, .dt = kSolverDt})) return false;
  watch_ = PieceWatch();
  return true;
}

void LevelGame::Frame() {
  game_.Step(1);
  watch_.Observe();
}

StabilityReport LevelGame::PlayOpening() {
  const StabilityReport r = RunStabilityCheck(watch_, [this] { game_.Step(1); });
  watch_.StopWatchingFrame();
  return r;
}

DecisionPoint LevelGame::Read() const {
  const GameStatus s = game_.Status();
  DecisionPoint d;
  d.won = s.won;
  d.lost = s.lost;
  d.score = s.score;
  d.charactersLeft = s.charactersLeft;
  d.enemiesKilled = watch_.EnemiesKilled();
  d.blocksBroken = watch_.BlocksBroken();
  d.tanksExploded = watch_.TanksExploded();
  d.enemies = watch_.StandingEnemies();
  d.tanks = watch_.StandingTanks();
  d.frame = s.frame;
  // Shots go in bar order, so the next one is queue entry 4 - charactersLeft.
  const CanvasGameManager* gm = CanvasGameManager::gm;
  const NivelesSo* nivel = gm ? gm->NivelActual() : nullptr;
  const int entry = 4 - s.charactersLeft;
  if (nivel && s.charactersLeft > 0 && entry >= 0 &&
      entry < static_cast<int>(nivel->tipoDePersonajes.size()))
    d.nextKind = nivel->tipoDePersonajes[static_cast<size_t>(entry)].tipoDePersonaje;
  return d;
}

Slingshot LevelGame::Model() const {
  Slingshot s;
  const CanvasGameManager* gm = CanvasGameManager::gm;
  if (gm && gm->elasticoEstatico) s.anchor = gm->elasticoEstatico->transform().position().xy();
  if (gm) s.maxPotencia = gm->maxPotencia;
  s.gravity = Physics2D::gravity;
  return s;
}

bool LevelGame::CharacterResting() const {
  const CanvasGameManager* gm = CanvasGameManager::gm;
  const GameObject* p = gm ? gm->LastLaunched() : nullptr;
  if (!p || !p->activeInHierarchy()) return true;
  const auto* rb = p->GetComponent<Rigidbody2D>();
  return !rb || rb->velocity().magnitude() < kCharacterAtRest;
}

ShotResult LevelGame::Play(const PlannedShot& shot) {
  ShotResult r;
  const int start = Time::frameCount;
  r.startFrame = start;
  const int event = game_.Shoot(shot.character, shot.pull, shot.abilityAfter);
  for (int f = 0; f < FramesOf(kShootSeconds) && !game_.Done(event); ++f) Frame();
  const ScriptPlayer::ShotReport& last = game_.player().lastShot();
  r.launched = game_.Done(event) && last.event == event && last.launched;
  if (r.launched) {
    const float settleFrom =
        kSettleAfterRelease + (shot.abilityAfter ? *shot.abilityAfter + kSettleAfterAbility : 0);
    for (;;) {
      const float flown = static_cast<float>(SecondsOf(Time::frameCount - last.releaseFrame));
      if (game_.Status().won || flown >= kFlightSeconds) break;
      if (flown >= settleFrom && watch_.MaxSpeed() < kPiecesAtRest && CharacterResting()) break;
      Frame();
    }
  }
  r.after = Read();
  r.simulatedSeconds = SecondsOf(Time::frameCount - start);
  return r;
}

Ending LevelGame::Finish() {
  const int start = Time::frameCount;
  if (game_.Status().won)
    for (int f = 0; f < FramesOf(kAfterWin); ++f) Frame();
  Ending e;
  e.frames = Time::frameCount;
  e.hash = game_.Hash();
  e.simulatedSeconds = SecondsOf(Time::frameCount - start);
  return e;
}

int LevelGame::EnemiesOffScreenWhileAiming(int width, int height) {
  ScriptEvent resize;
  resize.payload = ScriptResize{width, height};
  game_.StepUntilDone(game_.Append(resize), FramesOf(1));
  game_.StepUntilDone(game_.Click("Boton personaje 1"), FramesOf(kShootSeconds));
  for (int f = 0; f < FramesOf(kAimViewSettle); ++f) Frame();
  int off = 0;
  for (const Vector2& enemy : watch_.StandingEnemies())
    if (!InMainView(enemy, kEnemyOnScreenMargin)) ++off;
  return off;
}

std::string LevelGame::Step(const std::string& request) {
  const nlohmann::json j = nlohmann::json::parse(request);
  if (j.contains("shot")) return ToJson(Play(ShotFromJson(j.at("shot")))).dump();
  if (j.contains("hudView")) {
    const nlohmann::json& size = j.at("hudView");
    const HudCover cover = MeasureHudCover(size.at(0).get<int>(), size.at(1).get<int>());
    return nlohmann::json{{"hudCovered", cover.pieces}, {"hudFirst", cover.first}}.dump();
  }
  if (j.contains("aimView")) {
    const nlohmann::json& size = j.at("aimView");
    return nlohmann::json{
        {"offScreen", EnemiesOffScreenWhileAiming(size.at(0).get<int>(), size.at(1).get<int>())}}
        .dump();
  }
  return ToJson(Finish()).dump();
}
