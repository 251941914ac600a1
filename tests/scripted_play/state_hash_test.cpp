// What the state hash covers: each value it is said to mix in changes it when that value alone
// changes, and putting the value back gives the first hash again; what it leaves out (a hidden
// object's place, the sign of a zero) does not change it.
#include "platform/inspect/state_hash.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "level_play/canvas_game_manager.h"
#include "menu/level_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/field_writer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "scripted_play/game_state.h"
#include "scripted_play/scripted_game.h"
#include "services/ads.h"
#include "tests/run_binary.h"
#include "tests/scripted_play/shipped_game_test.h"

namespace {

// Changes one value and returns what puts it back.
using Change = std::function<std::function<void()>()>;

template <class T>
Change Set(T& value, T changed) {
  return [&value, changed] {
    const T before = value;
    value = changed;
    return [&value, before] { value = before; };
  };
}

class StateHashCoverage : public ShippedGameTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(PrepareShippedGame("state_hash_data")); }
  void SetUp() override {
    ShippedGameTest::SetUp();
    // A level with its pieces standing and a character in flight: every kind of value is there.
    ASSERT_TRUE(game.Start({.level = 1, .seed = 3}));
    ASSERT_TRUE(game.StepUntilDone(game.Shoot(1, {-2.4f, -0.8f})));
    game.StepSeconds(0.3);
    gm = CanvasGameManager::gm;
    ASSERT_NE(gm, nullptr);
    ASSERT_GT(gm->enemigos->childCount(), 0);
    enemy = &gm->enemigos->GetChild(0)->gameObject();
    body = enemy->GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
  }

  // Moves the enemy by `delta` (world units) on one axis.
  Change Moved(Vector3 delta) {
    return [this, delta] {
      Transform& t = enemy->transform();
      const Vector3 before = t.position();
      t.SetPosition(before + delta);
      return [&t, before] { t.SetPosition(before); };
    };
  }
  Change Velocity(Vector2 v) {
    return [this, v] {
      const Vector2 before = body->velocity();
      body->SetVelocity(v);
      return [this, before] { body->SetVelocity(before); };
    };
  }

  CanvasGameManager* gm = nullptr;
  GameObject* enemy = nullptr;
  Rigidbody2D* body = nullptr;
};

TEST_F(StateHashCoverage, EveryValueItMixesInChangesIt) {
  struct Case {
    const char* what;
    Change change;
  };
  const Case cases[] = {
      {"score", Set(gm->score, gm->score + 1)},
      {"coins", Set(Ads::coins, Ads::coins + 1)},
      {"charges of power-up 0", Set(Ads::cantidad[0], Ads::cantidad[0] + 1)},
      {"charges of power-up 2", Set(Ads::cantidad[2], Ads::cantidad[2] + 1)},
      {"charges of power-up 4", Set(Ads::cantidad[4], Ads::cantidad[4] + 1)},
      {"level number", Set(LevelManager::nivel, LevelManager::nivel + 1)},
      {"characters left", Set(gm->spawn, gm->spawn - 1)},
      {"time scale: paused", Set(Time::timeScale, 0.0f)},
      {"time scale: play lock", Set(Time::timeScale, 0.99f)},
      {"enemies left",
       [this] {
         Transform* container = gm->enemigos;
         enemy->transform().SetParent(nullptr, true);
         return [this, container] { enemy->transform().SetParent(container, true); };
       }},
      {"an object's name",
       [this] {
         const std::string before = enemy->name();
         enemy->SetName(before + "'");
         return [this, before] { enemy->SetName(before); };
       }},
      {"an object's active flag",
       [this] {
         enemy->SetActive(false);
         return [this] { enemy->SetActive(true); };
       }},
      {"position x", Moved({0.01f, 0, 0})},
      {"position y", Moved({0, 0.01f, 0})},
      {"position z", Moved({0, 0, 0.01f})},
      {"rotation",
       [this] {
         Transform& t = enemy->transform();
         const float before = t.rotation();
         t.SetRotation(before + 1);
         return [&t, before] { t.SetRotation(before); };
       }},
      {"velocity x", Velocity({0.5f, 0})},
      {"velocity y", Velocity({0, 0.5f})},
      {"angular velocity",
       [this] {
         const float before = body->angularVelocity();
         body->SetAngularVelocity(before + 10);
         return [this, before] { body->SetAngularVelocity(before); };
       }},
  };
  const uint64_t base = game.Hash();
  ASSERT_EQ(game.Hash(), base) << "the same state, the same hash";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::function<void()> undo = c.change();
    EXPECT_NE(game.Hash(), base);
    undo();
    EXPECT_EQ(game.Hash(), base);
  }
}

// The dump's statics and the level's status read the game's own values, each its own.
TEST_F(StateHashCoverage, TheDumpAndTheStatusReadEachValueFromItsOwnPlace) {
  gm->score = 4321;
  gm->spawn = 1;
  Ads::coins = 77;
  Ads::cantidad = {1, 2, 3, 4, 5};
  Ads::niveles = 13;
  Ads::nivel1 = 17;
  Ads::exp = 2.5f;
  Ads::requisitoUp = 150;
  const int enemies = gm->enemigos->childCount();
  ASSERT_NE(enemies, 1);
  FieldWriter w;
  w.BeginObjectValue();
  WriteGameStatics(w);
  w.EndObject();
  const nlohmann::json statics = nlohmann::json::parse(w.text());
  EXPECT_EQ(statics, nlohmann::json::parse(R"({"LevelManager.nivel": 1, "Ads.coins": 77,
      "Ads.cantidad": [1, 2, 3, 4, 5], "Ads.niveles": 13, "Ads.nivel1": 17, "Ads.exp": 2.5,
      "Ads.requisitoUp": 150, "CanvasGameManager.gm": )" +
                                           statics["CanvasGameManager.gm"].dump() +
                                           R"(, "authoringErrors": 0,
      "CanvasGameManager.score": 4321, "CanvasGameManager.spawn": 1, "enemiesLeft": )" +
                                           std::to_string(enemies) + "}"));
  EXPECT_FALSE(statics["CanvasGameManager.gm"].is_null());

  Time::timeScale = 0.99f;
  const GameStatus s = game.Status();
  Time::timeScale = 1;
  EXPECT_TRUE(s.inLevel);
  EXPECT_EQ(s.level, 1);
  EXPECT_EQ(s.score, 4321);
  EXPECT_EQ(s.charactersLeft, 1);
  EXPECT_EQ(s.enemiesLeft, enemies);
  EXPECT_FLOAT_EQ(s.timeScale, 0.99f);
  EXPECT_EQ(s.frame, Time::frameCount);
  EXPECT_DOUBLE_EQ(s.time, Time::unscaledTime);
  EXPECT_FALSE(s.won) << "enemies are left";
  EXPECT_FALSE(s.lost);
  Ads::ResetProgressState();
}

TEST_F(StateHashCoverage, WhatItLeavesOutDoesNotChangeIt) {
  // Only active objects are placed in the hash: a hidden one may move.
  enemy->SetActive(false);
  const uint64_t hidden = game.Hash();
  enemy->transform().SetPosition(enemy->transform().position() + Vector3{3, 4, 0});
  EXPECT_EQ(game.Hash(), hidden);
  enemy->SetActive(true);

  // -0 and 0 are the same value.
  body->SetVelocity({0.0f, 0.0f});
  const uint64_t zero = game.Hash();
  body->SetVelocity({-0.0f, -0.0f});
  EXPECT_EQ(game.Hash(), zero);
}

// The hasher itself: every byte of a value counts, and values are not confused with their
// neighbours (a string's length is part of it).
TEST(StateHasher, EveryByteAndEveryBoundaryCounts) {
  const auto hashOf = [](const std::function<void(StateHasher&)>& mix) {
    StateHasher h;
    mix(h);
    return h.value();
  };
  const uint64_t empty = hashOf([](StateHasher&) {});
  EXPECT_NE(hashOf([](StateHasher& h) { h.Int(0); }), empty);
  for (int shift = 0; shift < 64; shift += 8) {
    SCOPED_TRACE(shift);
    const int64_t value = static_cast<int64_t>(1ull << shift);
    EXPECT_NE(hashOf([&](StateHasher& h) { h.Int(value); }),
              hashOf([](StateHasher& h) { h.Int(0); }));
  }
  EXPECT_NE(hashOf([](StateHasher& h) { h.Float(1.0f); }),
            hashOf([](StateHasher& h) { h.Float(1.0000001f); }));
  EXPECT_NE(hashOf([](StateHasher& h) { h.Float(-1.0f); }),
            hashOf([](StateHasher& h) { h.Float(1.0f); }));
  EXPECT_EQ(hashOf([](StateHasher& h) { h.Float(-0.0f); }),
            hashOf([](StateHasher& h) { h.Float(0.0f); }));
  EXPECT_NE(hashOf([](StateHasher& h) { h.Bool(true); }),
            hashOf([](StateHasher& h) { h.Bool(false); }));
  EXPECT_NE(hashOf([](StateHasher& h) {
              h.String("ab");
              h.String("c");
            }),
            hashOf([](StateHasher& h) {
              h.String("a");
              h.String("bc");
            }));
  EXPECT_NE(hashOf([](StateHasher& h) { h.String("ab"); }),
            hashOf([](StateHasher& h) { h.String("ba"); }));
  // The order of values matters.
  EXPECT_NE(hashOf([](StateHasher& h) {
              h.Int(1);
              h.Int(2);
            }),
            hashOf([](StateHasher& h) {
              h.Int(2);
              h.Int(1);
            }));
}

}  // namespace
