// The script format read back from what it writes (recordings are written, then replayed), and
// the dotted paths expectations use to name values of a state dump.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "scripted_play/dump_path.h"
#include "scripted_play/script.h"
#include "tests/run_binary.h"

namespace {

ScriptEvent At(int frame, ScriptEvent::Payload payload, bool screen = false) {
  ScriptEvent e;
  e.when = ScriptEvent::When::kFrame;
  e.frame = frame;
  e.screen = screen;
  e.payload = std::move(payload);
  return e;
}

// One event of every kind with every optional field set, as a recording might hold them.
Script EveryKind() {
  Script s;
  s.recording = RecordingHeader{1, 42, 3, 800, 600};
  s.dts = {1.0f / 60.0f, 0.0123f, 0.1f};
  ScriptEvent click = At(0, ScriptClick{"Pausa/Reiniciar"});
  ScriptEvent press = At(1, ScriptPress{{{10.25f, 700.5f}, 1}}, true);
  ScriptEvent move = At(1, ScriptMove{{{-2.4f, 0.1f}}});
  ScriptEvent release = At(2, ScriptRelease{{{3, 4}}});
  ScriptEvent touches = At(2, ScriptTouches{{{0, {1.5f, 2}}, {7, {3, 4.75f}}}});
  ScriptEvent touch = At(3, ScriptTouch{InputEvent::Kind::kTouchUp, 2, {5, 6}}, true);
  ScriptEvent scroll = At(3, ScriptScroll{-1.5f});
  ScriptEvent shoot = At(4, ScriptShoot{3, {-2.4f, -0.8f}, 0.8f, 9});
  ScriptEvent ability = At(5, ScriptAbility{});
  ScriptEvent expect = At(6, std::make_shared<const ScriptExpect>(ScriptExpect{
                                 "statics.Ads.coins", nlohmann::json::array({1, "two"}), -1, 2.5}));
  ScriptEvent resize = At(7, ScriptResize{1024, 768});
  ScriptEvent key = At(8, ScriptKey{Key::kBack, ScriptKeyStroke::kPress});
  ScriptEvent keyDown = At(9, ScriptKey{Key::kEscape, ScriptKeyStroke::kDown});
  ScriptEvent keyUp = At(10, ScriptKey{Key::kBack, ScriptKeyStroke::kUp});
  s.events = {click, press,   move,   release, touches, touch,   scroll,
              shoot, ability, expect, resize,  key,     keyDown, keyUp};
  return s;
}

TEST(ScriptFormat, WhatIsWrittenReadsBackTheSame) {
  const Script written = EveryKind();
  const std::string path = ScratchPath("script_round_trip.json");
  ASSERT_TRUE(WriteScriptFile(path, written));
  Script read;
  std::string error;
  ASSERT_TRUE(LoadScriptFile(path, read, error)) << error;
  EXPECT_EQ(ScriptToJson(read), ScriptToJson(written));
  // Frame lengths come back bit for bit, so a replay runs the frames the recording ran.
  ASSERT_EQ(read.dts.size(), written.dts.size());
  for (size_t i = 0; i < read.dts.size(); ++i) EXPECT_EQ(read.dts[i], written.dts[i]);
  ASSERT_TRUE(read.recording.has_value());
  EXPECT_EQ(read.recording->seed, 42u);
  EXPECT_EQ(read.recording->level, 3);
  EXPECT_EQ(read.events[7].As<ScriptShoot>().abilityAfter, 0.8f);
  EXPECT_EQ(read.events[4].As<ScriptTouches>().fingers[1].id, 7);
  EXPECT_EQ(read.events[11].As<ScriptKey>().key, Key::kBack);
  EXPECT_EQ(read.events[11].As<ScriptKey>().stroke, ScriptKeyStroke::kPress);
  EXPECT_EQ(read.events[12].As<ScriptKey>().key, Key::kEscape);
  EXPECT_EQ(read.events[12].As<ScriptKey>().stroke, ScriptKeyStroke::kDown);
  EXPECT_EQ(read.events[13].As<ScriptKey>().stroke, ScriptKeyStroke::kUp);
  std::filesystem::remove(path);
}

TEST(ScriptFormat, TimesAndWorldOrScreenPositions) {
  Script s;
  std::string error;
  ASSERT_TRUE(ParseScript(R"({"comment": "x", "events": [
      {"t": 2.5, "press": [1, 2]},
      {"frame": 3, "move": [4, 5], "screen": true, "comment": "pixels"},
      {"t": 2.5, "touches": [[1, 2], [3, 4]]}]})",
                          s, error))
      << error;
  ASSERT_EQ(s.events.size(), 3u);
  EXPECT_EQ(s.events[0].when, ScriptEvent::When::kTime);
  EXPECT_DOUBLE_EQ(s.events[0].t, 2.5);
  EXPECT_FALSE(s.events[0].screen);
  EXPECT_EQ(s.events[1].when, ScriptEvent::When::kFrame);
  EXPECT_EQ(s.events[1].frame, 3);
  EXPECT_TRUE(s.events[1].screen);
  // Fingers without an id are numbered by their place in the list.
  EXPECT_EQ(s.events[2].As<ScriptTouches>().fingers[0].id, 0);
  EXPECT_EQ(s.events[2].As<ScriptTouches>().fingers[1].id, 1);
  EXPECT_FALSE(s.recording.has_value());
}

TEST(DumpPath, KeysWithDotsIndicesAndNames) {
  // "Ads.coins" is one key with a dot in it, while "Ads" holds its own "coins", so one path has
  // two readings.
  const nlohmann::json dump = nlohmann::json::parse(R"({
      "timeScale": 1,
      "statics": {"Ads.coins": 6, "Ads": {"coins": "shadowed"}, "Ads.cantidad": [0, 2, 0]},
      "objects": [{"name": "Hud", "active": true}, {"name": "Titulo"}, {"name": "Titulo"},
                  {"name": "Pelota 3", "components": {"Ball": {"force": 25}}}]})");
  struct Case {
    const char* path;
    nlohmann::json value;  // null: not found
    const char* why;
  };
  // A list element is reached by index or by name, and a name that fits two elements is an error.
  // With "statics.Ads.monedas" the lookup gets into "Ads" and misses "monedas"; with
  // "statics.Ad.coins" no key fits at all, so the whole rest is named.
  const Case cases[] = {
      {"timeScale", 1, ""},
      {"statics.Ads.coins", 6, ""},  // the longest key wins
      {"statics.Ads.cantidad.1", 2, ""},
      {"objects.0.name", "Hud", ""},
      {"objects.Hud.active", true, ""},
      {"objects.Pelota 3.components.Ball.force", 25, ""},
      {"objects.Titulo.name", nullptr, "several elements are named \"Titulo\""},
      {"objects.9", nullptr, "\"9\" is not in \"objects\""},
      {"statics.Ads.monedas", nullptr, "\"monedas\" is not in \"statics.Ads\""},
      {"statics.Ad.coins", nullptr, "\"Ad.coins\" is not in \"statics\""},
      {"frame", nullptr, "\"frame\" is not in the dump"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string why;
    const nlohmann::json* found = ResolveDumpPath(dump, c.path, why);
    // Null stands for "not found", so the table cannot hold a path whose value really is null.
    if (c.value.is_null()) {
      EXPECT_EQ(found, nullptr);
      EXPECT_EQ(why, c.why);
    } else {
      ASSERT_NE(found, nullptr) << why;
      EXPECT_EQ(*found, c.value);
    }
  }
}

}  // namespace
