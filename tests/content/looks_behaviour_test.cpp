// The two data assets with behaviour: a particle system taking a look, and a sprite sequence
// played frame by frame on the scheduler.
#include <gtest/gtest.h>

#include "content/fondos_so.h"
#include "content/personajes.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/timing/timed_sequence.h"
#include "tests/engine_fixture.h"

namespace {

// Shared set-up for the sprite sequence tests: each test starts Explosiones on a renderer, moves
// the clock on with RunTo and compares the sprite pointer then showing.
class FondosSoTest : public EngineTest {
 protected:
  SpriteRenderer* MakeRenderer(const char* name) {
    GameObject* go = GameObject::Create(name);
    return go->AddComponent<SpriteRenderer>();
  }
  // Three frames, one every 0.1 s.
  FondosSo ThreeFrames() {
    // The returned copy holds pointers to the fixture's own sprites, so it must not outlive the
    // fixture.
    FondosSo s;
    s.fondos = {&a_, &b_, &c_};
    s.spriteDefault = &default_;
    s.velociadExplosion = 0.1f;
    return s;
  }
  static constexpr float kDt = 0.01f;
  // Runs to `seconds` after the start (frames of 0.01 s); checks sit mid-way between frame
  // changes so a one-frame scheduling difference does not matter.
  void RunTo(float seconds) {
    // The target is a total since the test began, not a length to add: RunTo(0.08f) then
    // RunTo(0.13f) runs 8 frames, then 5. The half-frame margin keeps rounding in the summed
    // floats from adding an extra frame.
    while (elapsed_ + kDt / 2 < seconds) {
      Engine::RunFrame(kDt);
      elapsed_ += kDt;
    }
  }
  Sprite a_{"a"}, b_{"b"}, c_{"c"}, default_{"default"};
  // Counts unscaled time, so it goes on growing while Time::timeScale is 0.
  float elapsed_ = 0;
};

TEST_F(FondosSoTest, FramesAppearOneDelayApartAndTheLastStays) {
  FondosSo s = ThreeFrames();
  SpriteRenderer* r = MakeRenderer("explosion");
  r->sprite = &default_;
  s.Explosiones(*r);
  RunTo(0.08f);
  // The delay comes before the first frame too, so the changes fall at about 0.1, 0.2 and 0.3 s.
  EXPECT_EQ(r->sprite, &default_);
  RunTo(0.13f);
  EXPECT_EQ(r->sprite, &a_);
  RunTo(0.18f);
  EXPECT_EQ(r->sprite, &a_);
  RunTo(0.23f);
  EXPECT_EQ(r->sprite, &b_);
  RunTo(0.33f);
  EXPECT_EQ(r->sprite, &c_);
  RunTo(1.0f);
  EXPECT_EQ(r->sprite, &c_);  // spriteDefault is never put back by the sequence
  EXPECT_EQ(TimedSequences::RunningCount(), 0);
}

TEST_F(FondosSoTest, NoFramesChangesNothingAndEndsAtOnce) {
  FondosSo empty;
  empty.velociadExplosion = 0.1f;
  SpriteRenderer* r = MakeRenderer("empty");
  r->sprite = &default_;
  empty.Explosiones(*r);
  // Checked before any frame has run: with an empty list the sequence is over by the time the call
  // returns.
  EXPECT_EQ(TimedSequences::RunningCount(), 0);
  RunTo(0.5f);
  EXPECT_EQ(r->sprite, &default_);
}

TEST_F(FondosSoTest, TwoSequencesOnOneAssetRunIndependently) {
  FondosSo s = ThreeFrames();
  SpriteRenderer* first = MakeRenderer("first");
  SpriteRenderer* second = MakeRenderer("second");
  s.Explosiones(*first);
  RunTo(0.05f);
  // Started 0.05 s after the first, so its changes are due at about 0.15, 0.25 and 0.35 s. At 0.33
  // s the first renderer is on its third frame and this one on its second.
  s.Explosiones(*second);
  RunTo(0.13f);
  EXPECT_EQ(first->sprite, &a_);
  EXPECT_EQ(second->sprite, nullptr);
  RunTo(0.18f);
  EXPECT_EQ(second->sprite, &a_);
  RunTo(0.33f);
  EXPECT_EQ(first->sprite, &c_);
  EXPECT_EQ(second->sprite, &b_);
  RunTo(0.5f);
  EXPECT_EQ(second->sprite, &c_);
}

TEST_F(FondosSoTest, PauseHoldsDeactivationDoesNotStopDestructionDoes) {
  FondosSo s = ThreeFrames();
  SpriteRenderer* r = MakeRenderer("held");
  s.Explosiones(*r);
  // The 0.5 s spent at scale 0 count for nothing. After the scale returns to 1, RunTo(0.65f) adds
  // 0.15 s, enough for the first 0.1 s delay but not the second.
  Time::timeScale = 0;
  RunTo(0.5f);
  EXPECT_EQ(r->sprite, nullptr);
  Time::timeScale = 1;
  r->gameObject().SetActive(false);
  RunTo(0.65f);
  EXPECT_EQ(r->sprite, &a_);  // goes on while its object is inactive

  // Destroying the renderer's object drops the sequence instead of writing into freed memory.
  SpriteRenderer* gone = MakeRenderer("gone");
  s.Explosiones(*gone);
  GameObject::Destroy(&gone->gameObject());
  RunTo(1.5f);
  // The first sequence has also run out by now, about 0.8 s on this clock, so zero covers both.
  EXPECT_EQ(TimedSequences::RunningCount(), 0);
}

TEST_F(FondosSoTest, StopAllEndsASequenceEarly) {
  FondosSo s = ThreeFrames();
  SpriteRenderer* r = MakeRenderer("stopped");
  s.Explosiones(*r);
  RunTo(0.13f);
  // Stopped after the first frame and before the second, due at about 0.2 s, so the renderer keeps
  // &a_.
  TimedSequences::StopAll();
  RunTo(0.5f);
  EXPECT_EQ(r->sprite, &a_);
}

class TipoDeParticulaTest : public EngineTest {
 protected:
  ParticleSystem* MakeSystem() {
    ParticleSystem* ps = GameObject::Create("particles")->AddComponent<ParticleSystem>();
    // Stopped and emptied, so that playback or particles seen later come from the test's own
    // calls.
    ps->Stop();
    ps->Clear();
    return ps;
  }
  Personajes Look(float inicial, float final_) {
    Personajes look;
    look.particulaColorStart = {255, 0, 51, 255};
    look.particulaColorEnd = {0, 102, 255, 128};
    look.spriteExplosion = &feather_;
    look.sizeParticulaInicial = inicial;
    look.sizeParticulaFinal = final_;
    return look;
  }
  Sprite feather_{"feather"};
};

TEST_F(TipoDeParticulaTest, SetsSizeSpriteAndColoursWithoutPlaying) {
  ParticleSystem* ps = MakeSystem();
  Personajes look = Look(0.2f, 0.6f);
  look.TipoDeParticula(*ps);
  // The asset keeps a pointer into the system it was last applied to, not a copy of its settings.
  EXPECT_EQ(look.p, &ps->main);
  EXPECT_EQ(ps->main.startSize.mode, MinMaxMode::kTwoConstants);
  EXPECT_FLOAT_EQ(ps->main.startSize.constantMin, 0.2f);
  EXPECT_FLOAT_EQ(ps->main.startSize.constantMax, 0.6f);
  EXPECT_EQ(ps->textureSheetAnimation.GetSprite(0), &feather_);
  EXPECT_EQ(ps->main.startColor.mode, GradientMode::kTwoColors);
  // Byte channels become fractions of 255: 51 gives 0.2 and 102 gives 0.4.
  EXPECT_EQ(ps->main.startColor.colorMin, (Color{1, 0, 0.2f, 1}));
  EXPECT_EQ(ps->main.startColor.colorMax, (Color{0, 0.4f, 1, 128 / 255.0f}));
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(TipoDeParticulaTest, EqualBoundsGiveEveryParticleTheSameSize) {
  ParticleSystem* ps = MakeSystem();
  Personajes look = Look(0.35f, 0.35f);
  look.TipoDeParticula(*ps);
  ps->Emit(20);
  // Without this check the loop below would pass with no particles at all.
  ASSERT_GT(ps->particleCount(), 0);
  for (int i = 0; i < ps->particleCount(); ++i) EXPECT_FLOAT_EQ(ps->particles()[i].size, 0.35f);
}

TEST_F(TipoDeParticulaTest, ALaterLookReplacesTheEarlierOne) {
  ParticleSystem* ps = MakeSystem();
  Personajes first = Look(0.1f, 0.2f), second = Look(1, 2);
  Sprite puff{"puff"};
  second.spriteExplosion = &puff;
  first.TipoDeParticula(*ps);
  second.TipoDeParticula(*ps);
  EXPECT_FLOAT_EQ(ps->main.startSize.constantMin, 1);
  EXPECT_FLOAT_EQ(ps->main.startSize.constantMax, 2);
  // Still index 0: the later sprite takes the earlier one's place instead of being added after it.
  EXPECT_EQ(ps->textureSheetAnimation.GetSprite(0), &puff);
}

}  // namespace
