// A level whose file cannot be played, met the way a player meets it: its button in the menu
// leaves the player in the menu, and the next-level button of the level before it takes the
// player back to the menu; both times a toast says which level cannot be opened. The game
// starts on such content, and each refusal names the file's problem in the log as the checker
// does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "content_test_support.h"
#include "tests/run_binary.h"

namespace {

using content_test::ScratchCopy;
using ::testing::HasSubstr;
using ::testing::Not;

// Writes levels/w1/NNN.json of the copy as level 1's file with a block of no kind: it reads,
// and breaks a rule.
void WriteDamagedLevel(const ScratchCopy& copy, const std::string& file) {
  std::ifstream in(copy.data() + "/levels/w1/001.json");
  nlohmann::json level = nlohmann::json::parse(in);
  level["posicioneses"][0]["tipoDeBloque"] = 99;
  copy.WriteData(file, level.dump());
}

// A script file in the scratch folder.
std::string WriteScript(const ScratchCopy& copy, const std::string& name,
                        const std::string& events) {
  const std::string path = copy.root() + "/" + name;
  std::ofstream(path) << "{\"events\": [" << events << "]}";
  return path;
}

// Runs the game headless on the copy with a script, writing its state at the end to
// <copy>/state.json; the exit code and everything it printed.
std::pair<int, std::string> Play(const ScratchCopy& copy, const std::string& args,
                                 const std::string& script) {
  return RunResortera("--headless " + args + " --assets " + copy.root() + " --data-dir " +
                      copy.root() + "/saves --script " + script + " --dump-state " + copy.root() +
                      "/state.json");
}

// What the toast at the foot of the screen shows in the state the run ended in, or "" when it
// is hidden.
std::string Toast(const ScratchCopy& copy) {
  std::ifstream in(copy.root() + "/state.json");
  const nlohmann::json state = nlohmann::json::parse(in);
  const nlohmann::json* plate = nullptr;
  for (const nlohmann::json& o : state.at("objects"))
    if (o.at("name") == "Aviso") plate = &o;
  if (plate == nullptr || !plate->at("active").get<bool>()) return "";
  for (const nlohmann::json& o : state.at("objects"))
    if (o.at("parent") == plate->at("id") && o.at("name") == "Texto")
      return o.at("components").at("Text").at("text").get<std::string>();
  return "";
}

TEST(DamagedLevel, ItsButtonInTheMenuLeavesThePlayerInTheMenuAndSaysWhy) {
  ScratchCopy copy(ScratchCopy::Shipped{}, "damaged_menu");
  WriteDamagedLevel(copy, "levels/w1/001.json");
  const std::string script = WriteScript(copy, "menu.json", R"(
    {"t": 1, "click": "Boton principal"},
    {"t": 2, "click": "Mundo 1"},
    {"t": 3, "expect": {"path": "objects.Nivel 1.components.Button.interactable", "equals": true}},
    {"t": 3, "click": "Nivel 1"},
    {"t": 4, "expect": {"path": "scene", "equals": "Menu"}},
    {"t": 4, "expect": {"path": "objects.Nivel 1.active", "equals": true}},
    {"t": 4, "click": "Nivel 1"},
    {"t": 4.5, "expect": {"path": "scene", "equals": "Menu"}})");
  auto [code, out] = Play(copy, "", script);
  EXPECT_EQ(code, 0) << out;
  EXPECT_THAT(out, HasSubstr("levels/w1/001.json: posicioneses[0].tipoDeBloque: 99 is not a "
                             "block kind"));
  EXPECT_THAT(out, Not(HasSubstr("not starting")));
  EXPECT_EQ(Toast(copy), "El nivel 1-1 está dañado: no se puede abrir");
}

TEST(DamagedLevel, TheNextLevelButtonBeforeItLeadsBackToTheMenuWhichSaysWhy) {
  ScratchCopy copy(ScratchCopy::Shipped{}, "damaged_next");
  WriteDamagedLevel(copy, "levels/w1/002.json");
  // Level 1 won with the shots of tests/scripts/level1_win.json, then Next.
  const std::string script = WriteScript(copy, "next.json", R"(
    {"t": 0, "shoot": {"character": 1, "pull": [-2.4, -0.8]}},
    {"t": 0, "shoot": {"character": 2, "pull": [-2.4, -0.6]}},
    {"t": 10, "click": "Boton continuar"},
    {"t": 14, "click": "Boton siguiente nivel"},
    {"t": 15, "expect": {"path": "scene", "equals": "Menu"}},
    {"t": 15, "expect": {"path": "statics.LevelManager.nivel", "equals": 0}})");
  auto [code, out] = Play(copy, "--level 1", script);
  EXPECT_EQ(code, 0) << out;
  EXPECT_THAT(out, HasSubstr("levels/w1/002.json: posicioneses[0].tipoDeBloque: 99 is not a "
                             "block kind"));
  EXPECT_EQ(Toast(copy), "El nivel 1-2 está dañado: no se puede abrir");
  // The same file refuses a start on that level, with the same line.
  auto [startCode, startOut] = RunResortera("--headless --frames 1 --level 2 --assets " +
                                            copy.root() + " --data-dir " + copy.root() + "/saves");
  EXPECT_EQ(startCode, 1);
  EXPECT_THAT(startOut, HasSubstr("levels/w1/002.json: posicioneses[0].tipoDeBloque: 99 is not "
                                  "a block kind"));
}

}  // namespace
