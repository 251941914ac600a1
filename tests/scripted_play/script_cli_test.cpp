// --script on the command line: the committed scripts play whole flows of level 1 through the
// real input layer; bad scripts are refused before the first frame (exit 2); faults that show
// only in play and failed expectations end the run with exit 3; --hash tells runs apart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/run_binary.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Runs the game binary headless and judges it by its exit code and printed text. Scripts come from
// the source tree through Committed or from text that ScriptFile writes to a scratch file;
// PlayLevel1 hands the path to RunResortera and returns the exit code and output as a pair. Exit 0
// means the flow played, 2 that the input was refused, 3 that something went wrong in play.
// Messages are matched as substrings, so a change of wording or event numbering shows up here.
std::string Scratch(const std::string& name) {
  return ScratchPath("script_" + name);
}

// Writes `text` to a scratch file and returns its path.
std::string ScriptFile(const std::string& name, const std::string& text) {
  const std::string path = Scratch(name + ".json");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file, so the game finds the whole text when it opens it.
  std::ofstream(path) << text;
  return path;
}

std::string Committed(const std::string& name) {
  return std::string(RESORTERA_SOURCE_DIR) + "/tests/scripts/" + name;
}

// A headless run of level 1 with a fresh save folder.
std::pair<int, std::string> PlayLevel1(const std::string& script, const std::string& more = "") {
  // The folder is named by a hash of the script's path, not its text, so repeated runs of one path
  // share a folder. `more` plays no part in the name.
  const std::string data = Scratch("data_" + std::to_string(std::hash<std::string>()(script)));
  // Without this a second run of the same path, as in the hash test, would start from the first
  // run's save. Removing a folder that does not exist is not an error.
  std::filesystem::remove_all(data);
  return RunResortera("--headless --level 1 --data-dir " + data + " --script " + script + " " +
                      more);
}

// The 16 hex digits after "hash " in a run's output, or "".
std::string HashOf(const std::string& output) {
  const size_t at = output.find("hash ");
  // 5 is the length of "hash "; npos is tested first because adding 5 to it would wrap round to a
  // small offset. If fewer than 16 characters follow, substr returns what there is, so the caller
  // checks the length.
  return at == std::string::npos ? "" : output.substr(at + 5, 16);
}

TEST(ScriptCommand, CommittedScriptsPlayLevelOneToTheEnd) {
  // Each script asserts its flow with expect events; any failed one exits 3 and names itself.
  for (const char* name : {"level1_win.json", "level1_next_level.json", "level1_loss.json",
                           "level1_pause_restart.json", "level1_pause_keys.json"}) {
    SCOPED_TRACE(name);
    const auto [code, out] = PlayLevel1(Committed(name));
    EXPECT_EQ(code, 0) << out;
    EXPECT_THAT(out, Not(HasSubstr("problem")));
  }
}

TEST(ScriptCommand, OnTheTitlePageEscAsksBeforeQuittingAndYesQuits) {
  const std::string data = Scratch("data_title");
  std::filesystem::remove_all(data);
  // There is no --level here, unlike in PlayLevel1, so the game opens on the title page. Both runs
  // below share this save folder, which is cleared only before the first.
  const std::string menu = " --headless --data-dir " + data + " --script ";
  const auto [code, out] = RunResortera(menu + Committed("menu_quit_question.json"));
  EXPECT_EQ(code, 0) << out;
  EXPECT_THAT(out, Not(HasSubstr("problem")));
  // The same keys, with a check after Yes: the game has quit by then, so that check is never
  // made, and a script left unplayed is not a pass.
  std::ifstream committed(Committed("menu_quit_question.json"));
  // The extra parentheses round the first iterator keep the compiler from taking the line for a
  // function declaration.
  std::string text((std::istreambuf_iterator<char>(committed)), std::istreambuf_iterator<char>());
  // The last ']' closes the event list, so `[a, b]}` becomes `[a, b, {...}]}` and stays valid
  // JSON. This needs a non-empty list and no ']' after it in the committed file.
  text.replace(text.rfind(']'), 1, R"(, {"t": 5, "expect": {"path": "scene", "equals": "Menu"}}])");
  const std::string after = ScriptFile("after_quit", text);
  const auto [afterCode, afterOut] = RunResortera(menu + after);
  EXPECT_EQ(afterCode, 3) << afterOut;
  // Events count from 0, so the committed script holds events 0 to 8 and the added check is event
  // 9. Adding an event to that file means changing this number.
  EXPECT_THAT(afterOut, HasSubstr("event 9 (expect)"));
  EXPECT_THAT(afterOut, HasSubstr("the game quit with 1 event not played"));
}

TEST(ScriptCommand, BadScriptsAreRefusedBeforeTheFirstFrame) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {R"({"events" []})", "not JSON"},
      {"[1, 2", "must be an object with an \"events\" list"},
      {R"({"event": []})", R"(field "event": is not a field of a script)"},
      {R"({"events": {}})", R"(field "events": must be a list of events)"},
      {R"({"events": [{"t": 1, "jump": true}]})", R"(event 0: field "jump": is not an event kind)"},
      {R"({"events": [{"t": 1}]})", "event 0: has no kind"},
      {R"({"events": [{"click": "Boton pausa"}]})", R"(event 0 (click): field "t": is missing)"},
      {R"({"events": [{"t": -0.5, "scroll": 1}]})",
       R"(event 0 (scroll): field "t": must be seconds from 0)"},
      {R"({"events": [{"t": 1, "frame": 3, "scroll": 1}]})",
       R"(event 0 (scroll): field "t": and "frame" both given)"},
      {R"({"events": [{"t": 2, "scroll": 1}, {"t": 1.5, "scroll": 1}]})",
       R"(event 1 (scroll): field "t": goes backwards)"},
      {R"({"events": [{"frame": 9, "scroll": 1}, {"frame": 8, "scroll": 1}]})",
       R"(event 1 (scroll): field "frame": goes backwards)"},
      {R"({"events": [{"t": 0, "shoot": {"character": 0, "pull": [-2, 0]}}]})",
       R"(event 0 (shoot): field "shoot.character": must be a whole number from 1)"},
      {R"({"events": [{"t": 0, "shoot": {"character": 1}}]})",
       R"(event 0 (shoot): field "shoot.pull": is missing)"},
      {R"({"events": [{"t": 0, "shoot": {"character": 1, "pull": [-2, 0], "frames": 2}}]})",
       R"(event 0 (shoot): field "shoot.frames": must be a whole number from 5 to 600)"},
      {R"({"events": [{"t": 0, "shoot": {"character": 1, "pull": [-2, 0], "power": 1}}]})",
       R"(event 0 (shoot): field "shoot.power": is not a field of this event)"},
      {R"({"events": [{"t": 0, "click": "Pausa/"}]})",
       R"(event 0 (click): field "click": must be an object name or a path)"},
      {R"({"events": [{"t": 0, "click": "Boton pausa", "screen": true}]})",
       R"(event 0 (click): field "screen": is not a field of this event)"},
      {R"({"events": [{"t": 0, "press": [1]}]})",
       R"(event 0 (press): field "press": must be [x, y] with two finite numbers)"},
      {R"({"events": [{"t": 0, "touches": [[1, 1, 3], [2, 2, 3]]}]})",
       R"(event 0 (touches): field "touches[1]": repeats finger 3)"},
      {R"({"events": [{"t": 0, "ability": false}]})",
       R"(event 0 (ability): field "ability": must be true)"},
      {R"({"events": [{"t": 0, "expect": {"path": "timeScale"}}]})",
       R"(event 0 (expect): field "expect": needs equals, min or max)"},
      {R"({"events": [{"t": 0, "click": "a", "scroll": 1}]})",
       R"(event 0 (click): field "scroll": a second kind in one event (click))"},
      {R"({"events": [{"t": 0, "key": "enter"}]})",
       R"(event 0 (key): field "key": must be "escape" or "back")"},
      {R"({"events": [{"t": 0, "key": 27}]})",
       R"(event 0 (key): field "key": must be "escape" or "back")"},
      {R"({"events": [{"t": 0, "key": "escape", "phase": "held"}]})",
       R"(event 0 (key): field "phase": must be "down" or "up")"},
      {R"({"events": [{"t": 0, "press": [1, 1], "phase": "down"}]})",
       R"(event 0 (press): field "phase": is not a field of this event)"},
  };
  const std::string dump = Scratch("refused_dump.json");
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].script);
    std::filesystem::remove(dump);
    const std::string path = ScriptFile("bad_" + std::to_string(i), cases[i].script);
    const auto [code, out] = PlayLevel1(path, "--dump-state " + dump);
    EXPECT_EQ(code, 2);
    EXPECT_THAT(out, HasSubstr(path + ": " + cases[i].message));
    EXPECT_FALSE(std::filesystem::exists(dump)) << "no frame ran, so nothing was dumped";
  }
  const auto [missingCode, missingOut] = PlayLevel1(Scratch("no_such_script.json"));
  EXPECT_EQ(missingCode, 2);
  EXPECT_THAT(missingOut, HasSubstr("no_such_script.json: cannot be read"));
  const std::string plain = ScriptFile("plain", R"({"events": []})");
  const auto [replayCode, replayOut] = RunResortera("--headless --replay " + plain);
  EXPECT_EQ(replayCode, 2);
  EXPECT_THAT(replayOut, HasSubstr("not a recording"));
}

TEST(ScriptCommand, FaultsInPlayAndFailedExpectationsExitThree) {
  const std::string path = ScriptFile("faults", R"({"events": [
      {"t": 0.1, "click": "Nadie"},
      {"t": 0.1, "click": "Titulo"},
      {"t": 0.1, "expect": {"path": "statics.Ads.coins", "equals": 56}},
      {"t": 0.1, "expect": {"path": "statics.Ads.monedas", "equals": 0}},
      {"t": 0.1, "expect": {"path": "statics.LevelManager.nivel", "min": 2, "max": 5}},
      {"t": 0.1, "shoot": {"character": 5, "pull": [-2, 0]}},
      {"t": 0.5, "expect": {"path": "statics.CanvasGameManager.spawn", "equals": 4}}
    ]})");
  const auto [code, out] = PlayLevel1(path);
  EXPECT_EQ(code, 3) << out;
  EXPECT_THAT(out,
              HasSubstr(R"(event 0 (click) at 0.100 s (frame 6): no object is named "Nadie")"));
  // Every panel of the level has a title: the name alone matches several.
  EXPECT_THAT(out,
              ::testing::ContainsRegex(
                  R"(event 1 \(click\) at 0\.100 s \(frame 6\): [0-9]+ objects match "Titulo")"));
  EXPECT_THAT(out, HasSubstr("event 2 (expect) at 0.100 s (frame 6): statics.Ads.coins: "
                             "expected 56, got 0"));
  EXPECT_THAT(
      out,
      HasSubstr(
          R"(event 3 (expect) at 0.100 s (frame 6): statics.Ads.monedas: "Ads.monedas" is not in "statics")"));
  EXPECT_THAT(out, HasSubstr("event 4 (expect) at 0.100 s (frame 6): statics.LevelManager.nivel: "
                             "expected from 2 to 5, got 1"));
  EXPECT_THAT(out, HasSubstr("event 5 (shoot) at 0.100 s (frame 6): the character bar has no "
                             "character 5"));
  EXPECT_THAT(out, HasSubstr("6 script problems; exit 3"));
}

TEST(ScriptCommand, HashIsTheSameForTheSameRunAndMovesWithOnePixelOfPull) {
  // Pulls in screen pixels, so the second script differs by exactly one pixel.
  const std::string shot = R"({"events": [
      {"t": 0, "shoot": {"character": 1, "pull": [-69, -23]}, "screen": true},
      {"t": 7, "expect": {"path": "timeScale", "equals": 1}}]})";
  std::string moved = shot;
  moved.replace(moved.find("-69"), 3, "-70");
  const std::string a = ScriptFile("hash_a", shot), b = ScriptFile("hash_b", moved);
  const auto [code, out] = PlayLevel1(a, "--hash");
  ASSERT_EQ(code, 0) << out;
  const std::string first = HashOf(out);
  // HashOf returns "" when no hash was printed; without this check two such runs would compare
  // equal below.
  ASSERT_EQ(first.size(), 16u);
  EXPECT_EQ(HashOf(PlayLevel1(a, "--hash").second), first);
  const auto [movedCode, movedOut] = PlayLevel1(b, "--hash");
  ASSERT_EQ(movedCode, 0) << movedOut;
  EXPECT_NE(HashOf(movedOut), first);
}

}  // namespace
