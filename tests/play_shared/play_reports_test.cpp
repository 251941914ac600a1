// Play reports: the pieces' made during a physics step's contact calls reach the manager after
// the last of those calls, in the order made, with one end of batch; the ball's reach it at once
// even there; made anywhere else they reach it at once; without a listener they go nowhere, and
// the configuration and the slingshot's view are the listener's.
#include "play_shared/play_reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/audios_so.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"
#include "tests/engine_fixture.h"

namespace {

std::vector<std::string> g_log;

// Reports a sound numbered after itself when it is hit, or a report of `kind` with that number.
class Reporter : public Component {
 public:
  int32_t sound = 0;
  play_reports::Kind kind = play_reports::Kind::kSound;
  void OnCollisionEnter2D(const Collision2D&) override {
    g_log.push_back("hit " + std::to_string(sound));
    play_reports::Report r;
    r.kind = kind;
    r.sound = sound;
    r.volume = 0.5f;
    play_reports::Send(r);
  }
};

class PlayReports : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
    play_reports::Listen({this,
                          [](const play_reports::Report& r) {
                            g_log.push_back("read " + std::to_string(static_cast<int>(r.kind)) +
                                            " " + std::to_string(r.sound));
                          },
                          [] { g_log.push_back("batch"); }, [this] { return &config_; },
                          [this] { return view_; }});
  }
  void TearDown() override {
    play_reports::StopListening(this);
    EngineTest::TearDown();
  }
  // A ball falling onto a fixed box; both report when they meet.
  static void Crash(int32_t ballSound, int32_t boxSound,
                    play_reports::Kind ballKind = play_reports::Kind::kSound,
                    play_reports::Kind boxKind = play_reports::Kind::kSound) {
    GameObject* box = GameObject::Create("Caja");
    box->AddComponent<BoxCollider2D>()->size = {4, 1};
    Reporter* boxReporter = box->AddComponent<Reporter>();
    boxReporter->sound = boxSound;
    boxReporter->kind = boxKind;
    GameObject* ball = GameObject::Create("Bola");
    ball->transform().SetPosition({0, 1.2f, 0});
    ball->AddComponent<Rigidbody2D>()->SetVelocity({0, -5});
    ball->AddComponent<CircleCollider2D>()->radius = 0.5f;
    Reporter* ballReporter = ball->AddComponent<Reporter>();
    ballReporter->sound = ballSound;
    ballReporter->kind = ballKind;
  }
  AudiosSo config_;
  play_reports::SlingshotView view_;
};

TEST_F(PlayReports, MadeInContactCallsTheyAreReadAfterTheLastOfThem) {
  Crash(7, 8);
  for (int i = 0; i < 30 && g_log.empty(); ++i) Step(1);
  ASSERT_EQ(g_log.size(), 5u) << ::testing::PrintToString(g_log);
  // Both handlers ran before either report was read; one end of batch.
  EXPECT_EQ(g_log[0].substr(0, 4), "hit ");
  EXPECT_EQ(g_log[1].substr(0, 4), "hit ");
  EXPECT_EQ(g_log[2], "read 0 " + g_log[0].substr(4));
  EXPECT_EQ(g_log[3], "read 0 " + g_log[1].substr(4));
  EXPECT_EQ(g_log[4], "batch");
  EXPECT_FALSE(Physics2D::InContactCalls());
}

TEST_F(PlayReports, TheBallsReportsAreReadAtOnceEvenInContactCalls) {
  // A burst or a look the ball asks for keeps its place among the step's other work; a piece's
  // report of the same contact still waits for the end of the calls.
  const int burst = static_cast<int>(play_reports::Kind::kBurst);
  Crash(7, 8, play_reports::Kind::kBurst, play_reports::Kind::kEnemyDied);
  for (int i = 0; i < 30 && g_log.empty(); ++i) Step(1);
  ASSERT_EQ(g_log.size(), 5u) << ::testing::PrintToString(g_log);
  const auto ballHit = std::find(g_log.begin(), g_log.end(), "hit 7");
  ASSERT_NE(ballHit, g_log.end()) << ::testing::PrintToString(g_log);
  EXPECT_EQ(*(ballHit + 1), "read " + std::to_string(burst) + " 7");
  EXPECT_EQ(g_log[3], "read 2 8");
  EXPECT_EQ(g_log[4], "batch");
}

TEST_F(PlayReports, MadeElsewhereTheyAreReadAtOnce) {
  play_reports::Send({play_reports::Kind::kEnemyDied});
  play_reports::Send({play_reports::Kind::kBlockBroke});
  play_reports::Sound(3, 0.25f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"read 2 0", "batch", "read 1 0", "batch", "read 0 3",
                                             "batch"}));
  EXPECT_EQ(play_reports::Configuration(), &config_);
  view_.charactersLeft = 3;
  view_.maxLaunchSpeed = 21;
  EXPECT_TRUE(play_reports::Listening());
  EXPECT_EQ(play_reports::Slingshot().charactersLeft, 3);
  EXPECT_EQ(play_reports::Slingshot().maxLaunchSpeed, 21);
}

TEST_F(PlayReports, WithoutAListenerTheyGoNowhere) {
  play_reports::StopListening(&g_log);  // not the listener: nothing changes
  EXPECT_EQ(play_reports::Configuration(), &config_);
  view_.charactersLeft = 2;
  play_reports::StopListening(this);
  EXPECT_EQ(play_reports::Configuration(), nullptr);
  EXPECT_FALSE(play_reports::Listening());
  EXPECT_EQ(play_reports::Slingshot().charactersLeft, 0);
  Crash(1, 2);
  Step(30);
  play_reports::Sound(4);
  for (const std::string& line : g_log) EXPECT_EQ(line.substr(0, 4), "hit ") << line;
  EXPECT_EQ(g_log.size(), 2u);
}

}  // namespace
