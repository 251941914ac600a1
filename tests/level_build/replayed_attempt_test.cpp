// A level built again plays as it did the first time: the same shot and bombs, at the same
// moments after the build, leave every piece of the level where the first attempt left it,
// after restarts from the result screen, the pause panel or the middle of a flight, after the
// level is reached by the next level or opened again from the menu, and at a frame length whose
// physics steps fall differently among the frames of each attempt.
//
// What may differ from one attempt to the next, and is not compared: the score (block points
// count only after a restart, and each enemy's award draws a random number) and the floating
// score texts' own rotation (hidden or shrunk to nothing between attempts).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/audios_so.h"
#include "content/game_content.h"
#include "content/niveles_so.h"
#include "level_build/object_pool.h"
#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "scripted_play/scripted_game.h"
#include "services/ads.h"
#include "services/preference_keys.h"
#include "tests/play_aids/scripted_fixture.h"

namespace {

constexpr int kBomba = 4;  // the power-up that drops a bomb on the enemy highest up

// Where one pooled piece stands and how it moves.
struct PieceState {
  std::string name;
  bool active = false;
  float x = 0, y = 0, rotation = 0, vx = 0, vy = 0, spin = 0;
  const void* sprite = nullptr;  // the look: whole, damaged, or blown up
  bool operator==(const PieceState&) const = default;
};
void PrintTo(const PieceState& p, std::ostream* os) {
  *os << p.name << (p.active ? "" : " (off)") << " at (" << p.x << ", " << p.y << ") turned "
      << p.rotation << " moving (" << p.vx << ", " << p.vy << ") spin " << p.spin;
}

// Every piece the current layout places, kind by kind, in pool order (a pool grown by an
// earlier level holds more, parked).
std::vector<PieceState> Pieces() {
  const ObjectPool* pool = CanvasGameManager::gm ? CanvasGameManager::gm->objectPooling : nullptr;
  std::vector<PieceState> out;
  if (!pool) return out;
  const NivelesSo& nivel =
      *Content::Get()->container.niveles[static_cast<size_t>(LevelManager::nivel - 1)];
  const std::pair<const std::vector<GameObject*>*, size_t> kinds[] = {
      {&pool->listBloques, nivel.posicioneses.size()},
      {&pool->listEnemigos, nivel.posicionesEnemigos.size()},
      {&pool->listaTanques, nivel.posicionesTanques.size()},
      {&pool->listaObjectos, nivel.posicionesObjectos.size()}};
  for (const auto& [list, placed] : kinds) {
    for (size_t i = 0; i < placed && i < list->size(); ++i) {
      const GameObject* o = (*list)[i];
      PieceState p;
      p.name = o->name() + " " + std::to_string(out.size());
      p.active = o->activeInHierarchy();
      const Transform& t = o->transform();
      p.x = t.position().x, p.y = t.position().y, p.rotation = t.rotation();
      if (const auto* rb = o->GetComponent<Rigidbody2D>()) {
        p.vx = rb->velocity().x, p.vy = rb->velocity().y, p.spin = rb->angularVelocity();
      }
      if (const auto* sr = o->GetComponent<SpriteRenderer>()) p.sprite = sr->sprite;
      out.push_back(p);
    }
  }
  return out;
}

// Pieces that were thrown more than half a unit or taken out between two looks.
int Disturbed(const std::vector<PieceState>& before, const std::vector<PieceState>& after) {
  int n = 0;
  for (size_t i = 0; i < before.size() && i < after.size(); ++i)
    n += before[i].active != after[i].active ||
         std::hypot(before[i].x - after[i].x, before[i].y - after[i].y) > 0.5f;
  return n;
}

// What one attempt did.
struct Attempt {
  std::vector<PieceState> settled;  // just before the shot
  std::vector<PieceState> end;
  int releasedAfter = -1;  // frames from the start of the attempt's simulation to the release
  int bombs = 0;
  bool won = false;
  int enemiesLeft = -1;
};

// How an attempt is left for the next one.
enum class Leave { kResultScreenRestart, kPauseRestart, kNextLevel, kMenu };

class ReplayedAttemptTest : public play_aids_test::ScriptedPlayTest {
 protected:
  int Frames(double seconds) const { return static_cast<int>(std::lround(seconds / dt)); }

  // Opens `level` as a new run (0: the menu), with bombs to spare.
  void Open(int level) {
    ASSERT_TRUE(game.Start({.level = level, .seed = 3, .dt = dt}));
    Ads::cantidad[kBomba - 1] = 40;
  }

  // Runs an event to its end.
  void Run(ScriptEvent event) {
    const int index = game.Append(std::move(event));
    ASSERT_TRUE(game.StepUntilDone(index, Frames(40))) << "event " << index;
    ASSERT_TRUE(game.player().problems().empty()) << game.player().problems().back();
  }
  void Tap(const std::string& path) {
    ScriptEvent e;
    e.payload = ScriptClick{path};
    Run(std::move(e));
  }
  // Runs frames until frame `frame` of the run has been played.
  void StepTo(int frame) {
    while (game.Status().frame < frame) game.Step(1);
  }

  // One attempt of the level being built now, timed from the moment its simulation is made
  // afresh: a shot, the next character loaded, then bombs until the level is won.
  Attempt Play() {
    Attempt a;
    const int renewals = Physics2D::RenewalCount();
    for (int i = 0; i < Frames(30) && Physics2D::RenewalCount() == renewals; ++i) game.Step(1);
    EXPECT_GT(Physics2D::RenewalCount(), renewals) << "the level was never built";
    const int start = game.Status().frame;
    StepTo(start + Frames(2) - 1);
    a.settled = Pieces();
    ScriptEvent shot;
    shot.when = ScriptEvent::When::kFrame;
    shot.frame = start + Frames(2);
    shot.payload = ScriptShoot{1, {-2.4f, -0.6f}, std::nullopt};
    Run(std::move(shot));
    a.releasedAfter = game.player().lastShot().releaseFrame - start;
    StepTo(start + Frames(5));
    Tap("Boton personaje 2");
    for (int k = 0; k < 6; ++k) {
      StepTo(start + Frames(5.5 + 2.0 * k));
      if (game.Status().won || game.Status().enemiesLeft == 0) break;
      Tap("Habilidad " + std::to_string(kBomba));
      ++a.bombs;
    }
    StepTo(start + Frames(20));
    a.end = Pieces();
    a.won = game.Status().won;
    a.enemiesLeft = game.Status().enemiesLeft;
    return a;
  }

  // Leaves the attempt as a player would; `skew` frames later for kResultScreenRestart.
  void LeaveBy(Leave how, int skew = 0) {
    if (how == Leave::kPauseRestart) {
      Tap("Boton pausa");
      game.StepSeconds(0.3);
      Tap("Pausa/Reiniciar");
      return;
    }
    ASSERT_TRUE(game.Status().won) << "level " << LevelManager::nivel << " was not won";
    Tap("Boton continuar");
    game.StepSeconds(2.6);  // the result screen's buttons answer 1.3 s after it opens
    game.Step(skew);
    if (how == Leave::kResultScreenRestart) return Tap("Boton reiniciar");
    if (how == Leave::kNextLevel) return Tap("Boton siguiente nivel");
    const int nivel = LevelManager::nivel;
    OpenEveryLevel();  // read by the menu as it starts
    Tap("Boton salir");
    game.Step(2);
    game.StepSeconds(0.8);
    const int per = LevelManager::kNivelesPorMundo;
    Tap("Boton principal");
    Tap("Mundo " + std::to_string((nivel - 1) / per + 1));
    Tap("Nivel " + std::to_string((nivel - 1) % per + 1));
    game.Step(2);
  }

  // Every level open and won, so that the menu reaches every world.
  static void OpenEveryLevel() {
    const AudiosSo& config = Content::Get()->config;
    const int levels = static_cast<int>(Content::Get()->container.niveles.size());
    for (int n = 1; n <= levels; ++n) {
      PlayerPrefs::SetInt(LevelOpenKey(config.nivelString, n), 1);
      PlayerPrefs::SetInt(BestScoreKey(config.nivelString, n, config.scoreString), 60000);
    }
  }

  // The first shipped level whose layout passes `wanted`.
  static int FirstLevel(const std::function<bool(const NivelesSo&)>& wanted) {
    for (int n = 1; n <= ShippedCount(); ++n)
      if (const NivelesSo* nivel = Shipped(n); nivel && wanted(*nivel)) return n;
    ADD_FAILURE() << "no shipped level has the pieces asked for";
    return 1;
  }
  static std::function<bool(const NivelesSo&)> WithBlockKind(int kind) {
    return [kind](const NivelesSo& n) {
      for (const PosicionesBloques& b : n.posicioneses)
        if (b.tipoDeBloque == kind) return !n.posicionesTanques.empty();
      return false;
    };
  }

  // The attempt must have done something for the comparison to mean anything.
  static void ExpectAShotThatShook(const Attempt& a) {
    EXPECT_GE(a.releasedAfter, 0) << "the shot was not released";
    EXPECT_GE(Disturbed(a.settled, a.end), 3) << "the shot and bombs moved almost nothing";
  }
  static void ExpectSame(const Attempt& first, const Attempt& again, const std::string& what) {
    EXPECT_EQ(again.releasedAfter, first.releasedAfter) << what;
    EXPECT_EQ(again.bombs, first.bombs) << what;
    EXPECT_EQ(again.won, first.won) << what;
    EXPECT_EQ(again.enemiesLeft, first.enemiesLeft) << what;
    EXPECT_EQ(again.settled, first.settled) << what << ": the structure settled elsewhere";
    EXPECT_EQ(again.end, first.end) << what << ": the same shot and bombs ended elsewhere";
  }

  float dt = 0.02f;
};

// The reported case: level 264 won again and again from the result screen's restart.
TEST_F(ReplayedAttemptTest, RestartsFromTheResultScreenPlayTheFirstAttemptAgain) {
  Open(264);
  const Attempt first = Play();
  ExpectAShotThatShook(first);
  for (int restart = 1; restart <= 6; ++restart) {
    LeaveBy(Leave::kResultScreenRestart);
    ExpectSame(first, Play(), "restart " + std::to_string(restart));
  }
}

// Each kind of piece that keeps state of its own between attempts: a tank that blew up, rubber,
// a crate on a balloon, ice, shelves.
struct KindCase {
  const char* name;
  int blockKind;
};
class ReplayedKindTest : public ReplayedAttemptTest,
                         public ::testing::WithParamInterface<KindCase> {};

TEST_P(ReplayedKindTest, APauseRestartAndAResultScreenRestartPlayTheFirstAttemptAgain) {
  Open(FirstLevel(WithBlockKind(GetParam().blockKind)));
  const Attempt first = Play();
  ExpectAShotThatShook(first);
  LeaveBy(Leave::kPauseRestart);
  ExpectSame(first, Play(), "after the pause panel's restart");
  LeaveBy(Leave::kResultScreenRestart);
  ExpectSame(first, Play(), "after the result screen's restart");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReplayedKindTest,
                         ::testing::Values(KindCase{"rubber", 13}, KindCase{"balloon", 14},
                                           KindCase{"ice", 15}, KindCase{"shelf", 10}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ReplayedAttemptTest, ARestartInTheMiddleOfAFlightLeavesNothingToTheNextAttempt) {
  Open(FirstLevel(WithBlockKind(13)));
  const Attempt first = Play();
  LeaveBy(Leave::kPauseRestart);
  // Restarts at several moments of an attempt: the character in flight, the structure falling,
  // pieces still sliding.
  for (double after : {0.4, 1.5, 4.0}) {
    const int renewals = Physics2D::RenewalCount();
    while (Physics2D::RenewalCount() == renewals) game.Step(1);
    const int start = game.Status().frame;
    ScriptEvent shot;
    shot.when = ScriptEvent::When::kFrame;
    shot.frame = start + Frames(2);
    shot.payload = ScriptShoot{1, {-2.4f, -0.6f}, std::nullopt};
    Run(std::move(shot));
    game.StepSeconds(after);
    LeaveBy(Leave::kPauseRestart);
    ExpectSame(first, Play(), "after a restart " + std::to_string(after) + " s after the shot");
    LeaveBy(Leave::kPauseRestart);
  }
}

// Reached by next levels, the level is built from a pool that earlier levels grew and left in
// another order of use; opened from the menu, from a pool made afresh in a new scene.
TEST_F(ReplayedAttemptTest, ALevelReachedByTheNextLevelOrFromTheMenuPlaysAsWhenOpenedFirst) {
  struct Route {
    const char* what;
    int level;
    int nextLevels;  // played before it, one after the other
  };
  const Route routes[] = {
      {"the first level of balloons with tanks, after the level before it",
       FirstLevel(WithBlockKind(14)), 1},
      {"the reported level, from a level with terrain through one without, both of more blocks",
       264, 2},
      {"a level with terrain, after one with another terrain", 262, 1},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.what);
    ASSERT_GT(r.level, r.nextLevels);
    Open(r.level);
    const Attempt fresh = Play();
    ExpectAShotThatShook(fresh);

    Open(r.level - r.nextLevels);
    for (int n = 0; n < r.nextLevels; ++n) {
      Play();
      LeaveBy(Leave::kNextLevel);
    }
    ASSERT_EQ(LevelManager::nivel, r.level);
    ExpectSame(fresh, Play(), "reached by the next level");
    if (r.nextLevels > 1) {
      const size_t placed =
          Content::Get()->container.niveles[static_cast<size_t>(r.level - 1)]->posicioneses.size();
      EXPECT_GT(Gm().objectPooling->listBloques.size(), placed) << "no block was left parked";
    }
    LeaveBy(Leave::kMenu);
    ASSERT_EQ(LevelManager::nivel, r.level);
    ExpectSame(fresh, Play(), "opened again from the menu");
  }
}

// At 60 frames a second five physics steps fall in six frames; restarts a frame apart start
// the attempt at every place in that pattern.
TEST_F(ReplayedAttemptTest, AttemptsStartedAtAnyFrameOfTheStepPatternPlayAlike) {
  dt = 1.0f / 60.0f;
  Open(264);
  const Attempt first = Play();
  ExpectAShotThatShook(first);
  for (int skew = 1; skew <= 5; ++skew) {
    LeaveBy(Leave::kResultScreenRestart, skew);
    ExpectSame(first, Play(), "restarted " + std::to_string(skew) + " frames later");
  }
}

}  // namespace
