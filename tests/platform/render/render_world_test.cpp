// Camera mapping, sprite loading, particles, trails and lines, checked without a screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/polygon_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "tests/platform/render/render_test_support.h"

namespace {
// Checks world-side rendering state by number rather than by pixel: components are built in code,
// frames are stepped, and the resulting positions, counts and ages are compared with values worked
// out by hand. RenderTest supplies the ground they share, an empty sprite cache over a throw-away
// assets folder and an 800x600 screen. Particle tests build through Particles::Make, which hands
// back a system on an inactive object; fields are set first, and switching the object on then
// fires the burst.
class RenderWorld : public RenderTest {};

TEST_F(RenderWorld, CameraMapsScreenAndWorldBothWays) {
  Screen::SetSize(1280, 720);
  GameObject* go = GameObject::Create("cam");
  go->transform().SetPosition({2, 1, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->orthographicSize = 5;
  EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 1e-5f);
  const Vector3 centre = cam->ScreenToWorldPoint({640, 360, 0});
  EXPECT_NEAR(centre.x, 2, 1e-4f);
  EXPECT_NEAR(centre.y, 1, 1e-4f);
  // Screen y grows upward, so (1280, 720) is the top right corner. Half the height is 5 units and
  // half the width 5 * 16/9 = 8.89, which puts the corner at (10.89, 6) around the camera's (2,
  // 1).
  const Vector3 topRight = cam->ScreenToWorldPoint({1280, 720, 0});
  EXPECT_NEAR(topRight.y, 1 + 5, 1e-4f);  // orthographic size is half the view height
  EXPECT_NEAR(topRight.x, 2 + 5 * 16.0f / 9.0f, 1e-4f);
  const Vector3 back = cam->WorldToScreenPoint({-1.5f, 3.25f, 0});
  const Vector3 again = cam->ScreenToWorldPoint(back);
  EXPECT_NEAR(again.x, -1.5f, 1e-4f);
  EXPECT_NEAR(again.y, 3.25f, 1e-4f);
  const Vector3 vp = cam->ScreenToViewportPoint({320, 540, 0});
  EXPECT_NEAR(vp.x, 0.25f, 1e-6f);
  EXPECT_NEAR(vp.y, 0.75f, 1e-6f);
  cam->orthographicSize = 10;  // zooming out halves the pixels per unit
  EXPECT_NEAR(cam->ScreenToWorldPoint({1280, 720, 0}).y, 11, 1e-4f);
}

TEST_F(RenderWorld, MainCameraPrefersTheTaggedOneAndSkipsDisabled) {
  EXPECT_EQ(Camera::main(), nullptr);
  // The untagged camera is created first, so creation order alone cannot explain why the tagged
  // one wins below.
  auto* first = GameObject::Create("a")->AddComponent<Camera>();
  GameObject* tagged = GameObject::Create("b");
  tagged->SetTag("MainCamera");
  auto* second = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  // The tagged camera is still disabled here, so once this one is gone there is no candidate left
  // and main() is null.
  GameObject::Destroy(&first->gameObject());
  Step(1);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderWorld, SpritesLoadTheirSizeAndSettingsOnce) {
  assets_.WriteSprite("blocks/box", 64, 32, {255, 0, 0, 255});
  assets_.WriteSprite("plain", 10, 10, {0, 0, 255, 255});
  // One good entry, and one whose value is a number where an object belongs. The bad entry must
  // cost only its own settings, not those of its neighbour.
  assets_.WriteFile("sprites/sprites.json",
                    R"({"blocks/box": {"pixelsPerUnit": 32, "pivot": [0.5, 0]}, "plain": 5})");
  const Sprite* box = Sprites::Get("blocks/box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->width, 64);
  EXPECT_EQ(box->height, 32);
  EXPECT_FLOAT_EQ(box->pixelsPerUnit, 32);
  EXPECT_EQ(box->pivot, (Vector2{0.5f, 0}));
  // Size in units is pixels over pixelsPerUnit: 64 / 32 = 2 wide and 32 / 32 = 1 high.
  EXPECT_EQ(box->worldSize(), (Vector2{2, 1}));
  EXPECT_EQ(Sprites::Get("blocks/box"), box);   // same object, loaded once
  const Sprite* plain = Sprites::Get("plain");  // a malformed entry keeps the defaults
  ASSERT_NE(plain, nullptr);
  EXPECT_FLOAT_EQ(plain->pixelsPerUnit, 100);
  EXPECT_EQ(plain->pivot, (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(Sprites::LoadedCount(), 2);
  // A missing file and a name that climbs out of the sprites folder both give null, and neither
  // adds to the loaded count.
  EXPECT_EQ(Sprites::Get("missing"), nullptr);
  EXPECT_EQ(Sprites::Get("../outside"), nullptr);
  EXPECT_EQ(Sprites::LoadedCount(), 2);
  // The whole list is compared, so the good entry and the two failed lookups must add no line of
  // their own.
  EXPECT_EQ(Sprites::SettingsProblems(),
            std::vector<std::string>{"sprites/sprites.json: plain: expected an object, found 5"});
}

// When the settings file cannot be parsed at all, the sprite still loads with the default 100
// pixels per unit, and the problem is reported with its place in the file.
TEST_F(RenderWorld, DamagedSpriteSettingsAreIgnored) {
  assets_.WriteSprite("s", 8, 8, {255, 255, 255, 255});
  assets_.WriteFile("sprites/sprites.json", "{ not json");
  const Sprite* s = Sprites::Get("s");
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100);
  EXPECT_EQ(Sprites::SettingsProblems(),
            std::vector<std::string>{"sprites/sprites.json: malformed JSON near line 1, column 4"});
}

class Particles : public RenderTest {
 protected:
  // The object is switched off before the component is added, so nothing is emitted until the
  // caller activates it; whatever the burst depends on must be set before that. A fixed life of 1
  // s and zero speed are the starting point that tests override.
  ParticleSystem* Make(int burst, int budget) {
    GameObject* go = GameObject::Create("ps");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emission.burstCount = burst;
    ps->main.maxParticles = budget;
    ps->main.startLifetime = 1.0f;
    ps->main.startSpeed = 0.0f;
    return ps;
  }
};

TEST_F(Particles, BurstOnActivationWithinTheBudget) {
  ParticleSystem* ps = Make(30, 20);
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject().SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 20);  // the budget caps the burst
  // Kept to compare after Clear and Play: the same address shows that refilling reuses the
  // storage.
  const ParticleSystem::Particle* storage = ps->particles();
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  // Play fires the burst at once, without a frame in between, and a second call in a row leaves
  // the count at the budget of 20.
  ps->Play();
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 20);
  EXPECT_EQ(ps->particles(), storage);  // the pool is made once
}

TEST_F(Particles, LifetimeGravityAndScaledTime) {
  ParticleSystem* ps = Make(5, 10);
  ps->main.gravityModifier = 1;
  ps->main.startLifetime = MinMaxCurve(0.5f, 1.5f);
  ps->gameObject().SetActive(true);
  Time::timeScale = 0;
  Step(30);
  EXPECT_EQ(ps->particleCount(), 5);  // paused: nothing ages or falls
  EXPECT_FLOAT_EQ(ps->particles()[0].position.y, 0);
  Time::timeScale = 1;
  Step(6);
  EXPECT_LT(ps->particles()[0].position.y, 0);  // falling
  EXPECT_LT(ps->particles()[0].velocity.y, 0);
  // 1.6 s is longer than the upper lifetime bound of 1.5 s, so even the longest-lived particle is
  // gone.
  StepSeconds(1.6f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, StartValuesStayBetweenTheirBounds) {
  ParticleSystem* ps = Make(200, 200);
  ps->main.startSize = MinMaxCurve(0.2f, 0.6f);
  ps->main.startColor = MinMaxGradient(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
  ps->gameObject().SetActive(true);
  // Both start outside the 0.2 to 0.6 range on the far side, so the first particle replaces them.
  float lo = 1, hi = 0;
  bool sawMix = false;
  for (int i = 0; i < ps->particleCount(); ++i) {
    const auto& p = ps->particles()[i];
    lo = std::min(lo, p.size), hi = std::max(hi, p.size);
    // A mix of red and blue at t has r = 1 - t and b = t, for example 0.7 and 0.3, so the sum
    // stays 1. The check on sawMix then rules out a plain choice of one end or the other.
    EXPECT_NEAR(p.color.r + p.color.b, 1.0f, 1e-4f);  // on the line between the two colours
    sawMix |= p.color.r > 0.2f && p.color.r < 0.8f;
  }
  EXPECT_GE(lo, 0.2f);
  EXPECT_LE(hi, 0.6f);
  EXPECT_LT(hi - lo, 0.4f + 1e-6f);
  EXPECT_GT(hi - lo, 0.2f);  // really random, not one value
  EXPECT_TRUE(sawMix);
}

TEST_F(Particles, StopLetsLiveParticlesPlayOut) {
  ParticleSystem* ps = Make(3, 10);
  ps->main.loop = true;
  // With looping on, 60 particles a second follow the burst of 3, which is how the count passes 3;
  // the budget of 10 still bounds it.
  ps->emission.rateOverTime = 60;
  ps->gameObject().SetActive(true);
  Step(30);
  const int during = ps->particleCount();
  EXPECT_GT(during, 3);
  // Stop ends emission only. isPlaying stays true while particles are alive, and 1.1 s outlasts
  // the 1 s life set by Make.
  ps->Stop();
  EXPECT_TRUE(ps->isPlaying());
  Step(2);
  EXPECT_LE(ps->particleCount(), during);
  StepSeconds(1.1f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, EveryLiveParticleAgesOncePerFrameWhileOthersDie) {
  // A dead particle is replaced by the last live one: that one must still age in that frame,
  // exactly once, and no live particle may be lost.
  ParticleSystem* ps = Make(40, 40);
  ps->main.startLifetime = MinMaxCurve(0.1f, 0.9f);
  ps->main.startSpeed = 2.0f;
  ps->gameObject().SetActive(true);
  // Read before the first frame, while all 40 are alive. Slots get reused as particles die, so
  // lifetimes, not indices, identify the survivors, and both lists are sorted before comparing.
  std::vector<float> lifetimes;
  for (int i = 0; i < ps->particleCount(); ++i) lifetimes.push_back(ps->particles()[i].lifetime);
  constexpr float kDt = 1.0f / 64.0f;  // exact in binary: ages are exact multiples
  // 64 frames of 1/64 s make 1 s, past the longest life of 0.9 s, so the pool must end empty. A
  // particle skipped in a frame would show an age one step short, and one updated twice an age one
  // step ahead; at frame 3 the only right value is 3/64 = 0.046875.
  for (int frame = 1; frame <= 64; ++frame) {
    Step(1, kDt);
    const float age = static_cast<float>(frame) * kDt;
    std::vector<float> expected, live;
    for (float l : lifetimes)
      if (l > age) expected.push_back(l);
    for (int i = 0; i < ps->particleCount(); ++i) {
      EXPECT_EQ(ps->particles()[i].age, age) << "frame " << frame << ", particle " << i;
      live.push_back(ps->particles()[i].lifetime);
    }
    std::sort(expected.begin(), expected.end());
    std::sort(live.begin(), live.end());
    ASSERT_EQ(live, expected) << "frame " << frame;
  }
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, EachFrameAddsGravityToTheVelocityThenMovesByIt) {
  // Sideways motion feels no gravity, and zero speeds keep their signs.
  struct Case {
    float gravity, speed;
  };
  for (const Case& c : {Case{1.0f, 3.0f}, Case{2.5f, 0.0f}, Case{0.0f, 0.0f}, Case{-0.5f, 7.0f}}) {
    SCOPED_TRACE(testing::Message() << "gravity " << c.gravity << ", speed " << c.speed);
    // The cases share one fixture, so the engine is reset by hand before each.
    Engine::Reset();
    ParticleSystem* ps = Make(12, 12);
    ps->main.gravityModifier = c.gravity;
    ps->main.startSpeed = c.speed;
    // Five seconds far outlasts three frames: nobody dies, so index i is the same particle before
    // and after a step.
    ps->main.startLifetime = 5.0f;
    ps->gameObject().SetActive(true);
    ASSERT_EQ(ps->particleCount(), 12);
    for (int frame = 0; frame < 3; ++frame) {
      // A copy, because particles() points at the live storage that the step changes.
      const std::vector<ParticleSystem::Particle> before(ps->particles(), ps->particles() + 12);
      const float dt = 1.0f / 60.0f;
      Step(1, dt);
      ASSERT_EQ(ps->particleCount(), 12);
      // Taken from Time::deltaTime rather than dt, so the expected value is built from the very
      // number the frame used. At gravity 2.5 and 1/60 s it is about -0.409; a negative modifier
      // makes it positive and the particle rises.
      const float g = -9.81f * c.gravity * Time::deltaTime;
      for (int i = 0; i < 12; ++i) {
        const ParticleSystem::Particle& was = before[static_cast<size_t>(i)];
        const ParticleSystem::Particle& now = ps->particles()[i];
        const float vx = was.velocity.x, vy = was.velocity.y + g;
        // Bits are compared because == treats 0.0 and -0.0 as equal, which would hide a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(now.velocity.x), std::bit_cast<uint32_t>(vx)) << i;
        EXPECT_EQ(std::bit_cast<uint32_t>(now.velocity.y), std::bit_cast<uint32_t>(vy)) << i;
        EXPECT_EQ(now.position.x, was.position.x + vx * Time::deltaTime) << i;
        EXPECT_EQ(now.position.y, was.position.y + vy * Time::deltaTime) << i;
      }
    }
  }
}

TEST_F(Particles, AQuietSystemEmitsAndMovesAgainWhenSwitchedBackOnOrPlayed) {
  ParticleSystem* ps = Make(5, 10);
  ps->main.startLifetime = 0.1f;
  ps->main.startSpeed = 3.0f;
  // Emission lasts 0.2 s and a particle 0.1 s, so half a second leaves the system finished with
  // nothing alive.
  ps->main.duration = 0.2f;
  ps->gameObject().SetActive(true);
  StepSeconds(0.5f);
  ASSERT_FALSE(ps->isPlaying());
  Step(10);  // quiet frames
  // Switching off and on fires a new burst straight away. The later age and position checks matter
  // as much as the count: they show the system is being updated again, not just refilled.
  ps->gameObject().SetActive(false);
  ps->gameObject().SetActive(true);
  EXPECT_EQ(ps->particleCount(), 5);
  const Vector2 start = ps->particles()[0].position;
  Step(2);
  EXPECT_GT(ps->particles()[0].age, 0.0f);
  EXPECT_NE(ps->particles()[0].position, start);
  StepSeconds(0.5f);
  ASSERT_EQ(ps->particleCount(), 0);
  // The second way to wake it: the object stays active throughout and only Play is called.
  ps->Play();
  Step(1);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_GT(ps->particles()[0].age, 0.0f);
}

TEST_F(RenderWorld, TrailPointsAgeOutAndClear) {
  GameObject* go = GameObject::Create("trail");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  // Each move is a whole unit, well over the minimum distance of 0.1, so every frame lays one
  // point. Index 0 is the oldest.
  for (int i = 0; i < 10; ++i) {
    go->transform().SetPosition({static_cast<float>(i), 0, 0});
    Step(1);
  }
  EXPECT_EQ(trail->positionCount(), 10);
  EXPECT_EQ(trail->GetPosition(0), (Vector3{0, 0, 0}));
  Step(1);  // not moved: no new point
  EXPECT_EQ(trail->positionCount(), 10);
  StepSeconds(0.4f);  // the first half, laid before 0.09 s, is older than 0.5 s
  EXPECT_LT(trail->positionCount(), 10);
  EXPECT_GT(trail->positionCount(), 0);
  StepSeconds(0.3f);
  EXPECT_EQ(trail->positionCount(), 0);  // and a resting object lays no new ones
  // A long jump gives Clear a fresh point to remove; the jump after it, with emitting off, must
  // lay none.
  go->transform().SetPosition({50, 0, 0});
  Step(1);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  trail->emitting = false;
  go->transform().SetPosition({60, 0, 0});
  Step(1);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RenderWorld, LineIndexOutOfRangeIsAnAuthoringError) {
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  EXPECT_EQ(line->positionCount(), 2);
  ResetAuthoringErrorCount();
  line->SetPosition(1, {3, 4, 0});
  // A new line has two points, so index 2 is one past the end: the write is counted as an error
  // and point 1 keeps its value.
  line->SetPosition(2, {9, 9, 0});
  EXPECT_EQ(AuthoringErrorCount(), 1);
  EXPECT_EQ(line->GetPosition(1), (Vector3{3, 4, 0}));
  // With no points left even index 0 is out of range, and reading is counted just like writing.
  line->SetPositionCount(0);
  line->GetPosition(0);
  EXPECT_EQ(AuthoringErrorCount(), 2);
  ResetAuthoringErrorCount();
}

TEST_F(RenderWorld, PolygonFillCoversTheOutlineArea) {
  auto* poly = GameObject::Create("terrain")->AddComponent<PolygonRenderer>();
  // A concave "U", clockwise: area 3 * 2 - 1 * 1 = 5, with a notch at x 1..2, y 1..2.
  poly->SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 0}});
  const auto& t = poly->triangles();
  // Corners come as a flat list, three per triangle: 8 outline points give 6 triangles and 18
  // entries.
  ASSERT_EQ(t.size(), 6u * 3u);  // n - 2 triangles
  float area = 0;
  for (size_t i = 0; i < t.size(); i += 3) {
    // Half the cross product of two edges is the signed area, positive for counter-clockwise:
    // (0,0), (3,0), (0,2) gives 3 * 2 / 2 = 3.
    const float a = ((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                     (t[i + 1].y - t[i].y) * (t[i + 2].x - t[i].x)) *
                    0.5f;
    EXPECT_GT(a, 0);  // counter-clockwise whatever the outline's winding
    area += a;
    // The total area alone does not say where the triangles lie, so each centre is also kept out
    // of the notch.
    const Vector2 c = (t[i] + t[i + 1] + t[i + 2]) / 3.0f;
    EXPECT_FALSE(c.x > 1 && c.x < 2 && c.y > 1) << "triangle fills the notch";
  }
  EXPECT_NEAR(area, 5.0f, 1e-4f);
}
}  // namespace
