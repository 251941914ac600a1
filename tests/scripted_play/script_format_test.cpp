// The script format read back from what it writes (recordings are written, then replayed), and
// the dotted paths expectations use to name values of a state dump.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "scripted_play/dump_path.h"
#include "scripted_play/script.h"
#include "tests/run_binary.h"

namespace {

// Checks the script reader and writer against each other, and the lookup of values in a state
// dump. At stamps an event with a frame, and EveryKind uses it to fill a Script that the first
// test writes, loads and compares. The second test parses text with times and frames mixed, and
// the last walks a table of paths through ResolveDumpPath.
ScriptEvent At(int frame, ScriptEventKind kind) {
  ScriptEvent e;
  e.when = ScriptEvent::When::kFrame;
  e.frame = frame;
  e.kind = kind;
  return e;
}

// One event of every kind with every optional field set, as a recording might hold them.
Script EveryKind() {
  Script s;
  s.recording = RecordingHeader{1, 42, 3, 800, 600};
  // None of these fractions is exact in binary, so a writer that rounded its decimals too far
  // would be caught by the exact comparison later.
  s.dts = {1.0f / 60.0f, 0.0123f, 0.1f};
  // Frames may repeat but not fall from one event to the next, since the reader refuses a list
  // that goes backwards.
  ScriptEvent click = At(0, ScriptEventKind::kClick);
  click.target = "Pausa/Reiniciar";
  ScriptEvent press = At(1, ScriptEventKind::kPress);
  press.at = {10.25f, 700.5f};
  press.button = 1;
  press.screen = true;
  ScriptEvent move = At(1, ScriptEventKind::kMove);
  move.at = {-2.4f, 0.1f};
  ScriptEvent release = At(2, ScriptEventKind::kRelease);
  release.at = {3, 4};
  ScriptEvent touches = At(2, ScriptEventKind::kTouches);
  // Finger 7 sits at place 1, so a reader that numbered fingers by place would lose the id.
  touches.fingers = {{0, {1.5f, 2}}, {7, {3, 4.75f}}};
  ScriptEvent touch = At(3, ScriptEventKind::kTouch);
  touch.touchPhase = InputEvent::Kind::kTouchUp;
  touch.finger = 2;
  touch.at = {5, 6};
  touch.screen = true;
  ScriptEvent scroll = At(3, ScriptEventKind::kScroll);
  scroll.notches = -1.5f;
  ScriptEvent shoot = At(4, ScriptEventKind::kShoot);
  shoot.character = 3;
  shoot.pull = {-2.4f, -0.8f};
  shoot.abilityAfter = 0.8f;
  shoot.pullFrames = 9;
  ScriptEvent ability = At(5, ScriptEventKind::kAbility);
  ScriptEvent expect = At(6, ScriptEventKind::kExpect);
  expect.path = "statics.Ads.coins";
  expect.equals = nlohmann::json::array({1, "two"});
  expect.min = -1;
  expect.max = 2.5;
  ScriptEvent resize = At(7, ScriptEventKind::kResize);
  resize.width = 1024;
  resize.height = 768;
  ScriptEvent key = At(8, ScriptEventKind::kKey);
  // Only the key is set here and only the stroke in keyDown, so the defaults, a full press and
  // escape, are covered as well.
  key.key = Key::kBack;
  ScriptEvent keyDown = At(9, ScriptEventKind::kKey);
  keyDown.stroke = ScriptEvent::KeyStroke::kDown;
  ScriptEvent keyUp = At(10, ScriptEventKind::kKey);
  keyUp.key = Key::kBack;
  keyUp.stroke = ScriptEvent::KeyStroke::kUp;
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
  // A field that ScriptToJson left out would be missing on both sides and still compare equal,
  // which is why some fields are also read directly below.
  EXPECT_EQ(ScriptToJson(read), ScriptToJson(written));
  // Frame lengths come back bit for bit, so a replay runs the frames the recording ran.
  ASSERT_EQ(read.dts.size(), written.dts.size());
  for (size_t i = 0; i < read.dts.size(); ++i) EXPECT_EQ(read.dts[i], written.dts[i]);
  ASSERT_TRUE(read.recording.has_value());
  EXPECT_EQ(read.recording->seed, 42u);
  EXPECT_EQ(read.recording->level, 3);
  EXPECT_EQ(read.events[7].abilityAfter, 0.8f);
  EXPECT_EQ(read.events[4].fingers[1].id, 7);
  EXPECT_EQ(read.events[11].key, Key::kBack);
  EXPECT_EQ(read.events[11].stroke, ScriptEvent::KeyStroke::kPress);
  EXPECT_EQ(read.events[12].key, Key::kEscape);
  EXPECT_EQ(read.events[12].stroke, ScriptEvent::KeyStroke::kDown);
  EXPECT_EQ(read.events[13].stroke, ScriptEvent::KeyStroke::kUp);
  std::filesystem::remove(path);
}

TEST(ScriptFormat, TimesAndWorldOrScreenPositions) {
  Script s;
  std::string error;
  // Frame 3 comes long before 2.5 s, yet the list is accepted, so a frame is not held against an
  // earlier time. An equal time, as in the third event, does not count as going backwards.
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
  EXPECT_EQ(s.events[2].fingers[0].id, 0);
  EXPECT_EQ(s.events[2].fingers[1].id, 1);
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
